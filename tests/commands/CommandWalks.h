#pragma once
// Every Filter-menu command as its reference walk: the plain step-by-step walk
// over a Picture through Point and PSet, reading the same settings the command
// reads. The tests and the benchmarks hold each command against its walk.

#include "core/commands/FilterCommands.h"
#include "core/effects/StampPictures.h"
#include "tests/effects/Oracles.h"
#include "tests/filters/FilterWalks.h"

#include <vector>

using CommandWalk = void (*)(Picture& pc, const FilterSettings& s);

struct WalkRow {
    FilterCommand command;
    CommandWalk walk;
};

namespace walks {

using SettingsRef = const FilterSettings&; // what the walks read besides the picture

inline void Sea2(Picture& p, SettingsRef s, OracleSea2 mode)
{
    OracleSea2Walk(p, Picture(p.Image().copy()), s.strength, mode);
}

inline constexpr WalkRow Rows[] = {
    {FilterCommand::UndoColors, [](Picture& p, SettingsRef) { walk::UndoColors(p); }},
    {FilterCommand::Red, [](Picture& p, SettingsRef s) { walk::Tint(p, Channel::Red, s.strength); }},
    {FilterCommand::Green, [](Picture& p, SettingsRef s) { walk::Tint(p, Channel::Green, s.strength); }},
    {FilterCommand::Blue, [](Picture& p, SettingsRef s) { walk::Tint(p, Channel::Blue, s.strength); }},
    {FilterCommand::RGB1, [](Picture& p, SettingsRef s) { walk::Dominant(p, walk::Rgb::One, s.strength); }},
    {FilterCommand::RGB2, [](Picture& p, SettingsRef s) { walk::Dominant(p, walk::Rgb::Two, s.strength); }},
    {FilterCommand::RGB3, [](Picture& p, SettingsRef s) { walk::Dominant(p, walk::Rgb::Three, s.strength); }},
    {FilterCommand::ThreeColor1, [](Picture& p, SettingsRef) { walk::ThreeColor(p, PrimaryLevel::Own); }},
    {FilterCommand::ThreeColor2, [](Picture& p, SettingsRef) { walk::ThreeColor(p, PrimaryLevel::Fixed128); }},
    {FilterCommand::Color, [](Picture& p, SettingsRef s) { walk::Blend(p, s.primary); }},
    {FilterCommand::Sun, [](Picture& p, SettingsRef s) { OracleStamp(p, Picture(s.sun ? *s.sun : SunPicture())); }},
    {FilterCommand::Disc, [](Picture& p, SettingsRef s) { OracleStamp(p, Picture(s.disc ? *s.disc : DiscPicture())); }},
    {FilterCommand::Sea, [](Picture& p, SettingsRef s) { OracleSea(p, s.strength); }},
    {FilterCommand::Sea2XY, [](Picture& p, SettingsRef s) { Sea2(p, s, OracleSea2::XY); }},
    {FilterCommand::Sea2X, [](Picture& p, SettingsRef s) { Sea2(p, s, OracleSea2::X); }},
    {FilterCommand::Sea2Y, [](Picture& p, SettingsRef s) { Sea2(p, s, OracleSea2::Y); }},
    {FilterCommand::UnSea2, [](Picture& p, SettingsRef s) { Sea2(p, s, OracleSea2::Undo); }},
};

static_assert(InCommandOrder(Rows), "every Filter-menu command has one walk, in the order of FilterCommand");

} // namespace walks

inline CommandWalk WalkOf(FilterCommand command)
{
    return walks::Rows[int(command)].walk;
}

// The settings a command is tried with: every strength from the least to the
// most where it reads the strength, and primary colours that change every
// channel, and values above white (a blue above 255), where it reads the primary.
inline std::vector<FilterSettings> SettingsToTry(const FilterCommandRow& row, BandPool& pool)
{
    std::vector<FilterSettings> tried;
    const std::vector<int> strengths =
        row.needs & NeedsStrength ? std::vector<int>{1, 5, 77, 200} : std::vector<int>{5};
    const std::vector<ColorValue> primaries =
        row.needs & NeedsPrimary
            ? std::vector<ColorValue>{RGB(0, 0, 0), RGB(255, 255, 255), RGB(171, 2, 255), RGB(1, 128, 77),
                                      (256 << 16) + 7, (300 << 16) + (9 << 8) + 200, (511 << 16), 1 << 30}
            : std::vector<ColorValue>{0};
    for (int s : strengths)
        for (ColorValue p : primaries)
            tried.push_back({.pool = pool, .strength = s, .primary = p});
    return tried;
}
