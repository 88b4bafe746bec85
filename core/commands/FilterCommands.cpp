#include "core/commands/FilterCommands.h"

#include "core/effects/Sea.h"
#include "core/effects/Sea2.h"
#include "core/effects/Stamp.h"
#include "core/effects/StampPictures.h"
#include "core/files/FrozenPicture.h"
#include "core/files/ScratchWriter.h"
#include "core/filters/ColorFilters.h"
#include "core/picture/BandPool.h"
#include "core/picture/Memory.h"

#include <array>

namespace {

// What the rows' kernels take: the command's settings, and a picture to read.
using SettingsRef = const FilterSettings&;
using ImageRef = const QImage&;

// The "Sea2" family rebuilds the picture from its frozen copy, which is from;
// all but "Undo Sea2" keep what nothing lands on.
void sea2(SettingsRef s, ImageRef from, QImage& to, Sea2Mode mode)
{
    Sea2(s.pool, to, from, s.strength, mode, mode != Sea2Mode::Undo);
}

constexpr FilterCommandRow Rows[] = {
    {FilterCommand::UndoColors, "Undo colors", FilterSubmenu::None, NeedsNothing, true, true,
     [](SettingsRef s, ImageRef from, QImage& to) { UndoColorsFilter(s.pool, from, to); }, nullptr},
    {FilterCommand::Red, "RED1", FilterSubmenu::Rainbov, NeedsStrength, false, true,
     [](SettingsRef s, ImageRef from, QImage& to) { TintFilter(s.pool, from, to, Channel::Red, s.strength); },
     nullptr},
    {FilterCommand::Green, "Green1", FilterSubmenu::Rainbov, NeedsStrength, false, true,
     [](SettingsRef s, ImageRef from, QImage& to) { TintFilter(s.pool, from, to, Channel::Green, s.strength); },
     nullptr},
    {FilterCommand::Blue, "Blue1", FilterSubmenu::Rainbov, NeedsStrength, false, true,
     [](SettingsRef s, ImageRef from, QImage& to) { TintFilter(s.pool, from, to, Channel::Blue, s.strength); },
     nullptr},
    // Keeps the dominant channel as it is: no strength.
    {FilterCommand::RGB1, "RGB1", FilterSubmenu::Rainbov, NeedsNothing, false, true,
     [](SettingsRef s, ImageRef from, QImage& to) { DominantFilter(s.pool, from, to, 0, OtherChannels::GreyLevel); },
     nullptr},
    {FilterCommand::RGB2, "RGB2", FilterSubmenu::Rainbov, NeedsStrength, false, true,
     [](SettingsRef s, ImageRef from, QImage& to) { DominantFilter(s.pool, from, to, s.strength, OtherChannels::GreyLevel); },
     nullptr},
    {FilterCommand::RGB3, "RGB3", FilterSubmenu::Rainbov, NeedsStrength, false, true,
     [](SettingsRef s, ImageRef from, QImage& to) { DominantFilter(s.pool, from, to, s.strength, OtherChannels::Keep); },
     nullptr},
    {FilterCommand::ThreeColor1, "3-Color1", FilterSubmenu::Rainbov, NeedsNothing, false, true,
     [](SettingsRef s, ImageRef from, QImage& to) { ThreeColorFilter(s.pool, from, to, PrimaryLevel::Own); },
     nullptr},
    {FilterCommand::ThreeColor2, "3-Color2", FilterSubmenu::Rainbov, NeedsNothing, false, true,
     [](SettingsRef s, ImageRef from, QImage& to) { ThreeColorFilter(s.pool, from, to, PrimaryLevel::Fixed128); },
     nullptr},
    {FilterCommand::Color, "Color", FilterSubmenu::Objects, NeedsPrimary, false, true,
     [](SettingsRef s, ImageRef from, QImage& to) { BlendFilter(s.pool, from, to, s.primary); }, nullptr},
    {FilterCommand::Sun, "Le Solei", FilterSubmenu::Objects, NeedsStampPictures, false, false, nullptr,
     [](SettingsRef s) -> ImageRef { return s.sun ? *s.sun : SunPicture(); }},
    // Centred by the sun's size; both pictures are 100 x 100.
    {FilterCommand::Disc, "Circle", FilterSubmenu::Objects, NeedsStampPictures, false, false, nullptr,
     [](SettingsRef s) -> ImageRef { return s.disc ? *s.disc : DiscPicture(); }},
    {FilterCommand::Sea, "Sea", FilterSubmenu::Detals, NeedsStrength, false, false,
     [](SettingsRef s, ImageRef from, QImage& to) { Sea(s.pool, from, to, s.strength); }, nullptr},
    {FilterCommand::Sea2XY, "Sea2 XY", FilterSubmenu::Detals, NeedsStrength | NeedsFrozenCopy, false, false,
     [](SettingsRef s, ImageRef from, QImage& to) { sea2(s, from, to, Sea2Mode::XY); }, nullptr},
    {FilterCommand::Sea2X, "Sea2 X", FilterSubmenu::Detals, NeedsStrength | NeedsFrozenCopy, false, false,
     [](SettingsRef s, ImageRef from, QImage& to) { sea2(s, from, to, Sea2Mode::X); }, nullptr},
    {FilterCommand::Sea2Y, "Sea2 Y", FilterSubmenu::Detals, NeedsStrength | NeedsFrozenCopy, false, false,
     [](SettingsRef s, ImageRef from, QImage& to) { sea2(s, from, to, Sea2Mode::Y); }, nullptr},
    {FilterCommand::UnSea2, "Undo Sea2", FilterSubmenu::Detals, NeedsStrength | NeedsFrozenCopy, false, false,
     [](SettingsRef s, ImageRef from, QImage& to) { sea2(s, from, to, Sea2Mode::Undo); }, nullptr},
};

// A command missing from the table, out of its order, or described in a way
// the runner cannot follow does not build.
constexpr bool WellFormed()
{
    if (!InCommandOrder(Rows))
        return false;
    for (int i = 0; i < FilterCommandCount; ++i) {
        const FilterCommandRow& row = Rows[i];
        const bool stamp = row.needs & NeedsStampPictures;
        if (!row.caption || (row.remake == nullptr) == (row.stamp == nullptr) || (row.stamp != nullptr) != stamp)
            return false;
        // Undo applies such a command again with what it read at the time;
        // pictures it was handed may be gone by then.
        if (row.ownInverse && (stamp || (row.needs & NeedsFrozenCopy)))
            return false;
        if (row.perPixel && (!row.remake || (row.needs & NeedsFrozenCopy)))
            return false;
        // The menu makes each submenu once, where its first item comes.
        for (int j = 0; j + 1 < i; ++j)
            if (Rows[j].submenu == row.submenu && Rows[i - 1].submenu != row.submenu)
                return false;
    }
    return true;
}
static_assert(WellFormed(), "every Filter-menu command has one row, in the order of FilterCommand");

// Freezes the picture for the "Sea2" family: the holder and the scratch file
// get the picture as it was before the run, its own pixels, shared, until the
// file holds them (see FrozenPicture), so that freezing it takes no memory of
// its size. The save keeps every colour, so the file read back would give
// exactly these pixels, and the walk need not wait for it; but where no
// scratch file can be made at all, the walk does not run.
EditResult freeze(const QImage& before, SettingsRef s, std::shared_ptr<FrozenPicture>& frozen)
{
    frozen = std::make_shared<FrozenPicture>(before);
    if (s.scratch)
        if (const QString why = s.scratch->Write(frozen, s.scratchFolders); !why.isEmpty())
            return {why + "\nThe picture is unchanged.", {}};
    return {};
}

} // namespace

const char* SubmenuCaption(FilterSubmenu submenu)
{
    switch (submenu) {
    case FilterSubmenu::None:
        break;
    case FilterSubmenu::Rainbov:
        return "Rainbov";
    case FilterSubmenu::Objects:
        return "Objects";
    case FilterSubmenu::Detals:
        return "Detals";
    }
    return "";
}

std::span<const FilterCommandRow> FilterCommandRows()
{
    return Rows;
}

const FilterCommandRow& FilterRow(FilterCommand command)
{
    return Rows[int(command)];
}

std::optional<FilterCommand> FilterCommandNamed(QStringView caption)
{
    for (const FilterCommandRow& row : Rows)
        if (caption == QLatin1String(row.caption))
            return row.command;
    return std::nullopt;
}

// Undo applies a command that is its own inverse again with what it read at
// the time, so it keeps no pictures and no writer it was handed.
static FilterSettings kept(const FilterSettings& settings)
{
    FilterSettings again = settings;
    again.sun = again.disc = nullptr;
    again.frozenCopy = nullptr;
    again.scratch = nullptr;
    again.scratchFolders.clear();
    return again;
}

FilterRun::FilterRun(Picture& picture, FilterCommand command, const FilterSettings& settings, bool shown)
    : m_picture(picture), m_row(FilterRow(command)), m_settings(settings),
      m_way(m_row.stamp                                ? Way::Stamp
            : m_row.ownInverse && shown                ? Way::OwnInverseAside
            : m_row.ownInverse                         ? Way::OwnInverse
            : m_row.perPixel && !picture.history()     ? Way::InPlace
                                                       : Way::Remake)
{
    if (m_way == Way::OwnInverse) {
        m_result = picture.PrepareInPlace(&m_pixels);
    } else if (m_way == Way::OwnInverseAside) {
        picture.EndStroke();
        m_before = picture.Image();
    } else if (m_way == Way::Remake) {
        picture.PrepareEdit();
        m_before = picture.Image();
    }
}

QImage FilterRun::remakeWhole(const QImage& before) const
{
    QImage result = m_picture.NewImage(before.size());
    const FollowRows follow(m_settings.pool, m_picture.follower(), result, false);
    m_row.remake(m_settings, before, result);
    return result;
}

OwnInverse FilterRun::again() const
{
    return [again = kept(m_settings), remake = m_row.remake](const QImage& from, QImage& to) {
        remake(again, from, to);
    };
}

void FilterRun::Work()
{
    const FilterSettings& s = m_settings;
    if (m_way == Way::OwnInverse && m_pixels) {
        const FollowRows follow(s.pool, m_picture.follower(), *m_pixels, true);
        m_row.remake(kept(s), *m_pixels, *m_pixels);
    }
    if (m_way == Way::OwnInverseAside) {
        const QImage before = std::exchange(m_before, {});
        try {
            m_after = remakeWhole(before);
        } catch (const std::bad_alloc&) {
            m_after = {}; // Finish runs it in place
        }
    }
    if (m_way != Way::Remake)
        return;
    // What the work read is let go here, so that the picture's pixels are its
    // own again once it is done, wherever it ran.
    const QImage before = std::exchange(m_before, {});
    if (m_row.needs & NeedsFrozenCopy) {
        try {
            m_result = freeze(before, s, m_frozen);
        } catch (const std::bad_alloc&) {
            m_frozen = {};
            return; // Finish freezes the picture on its own thread, where memory can be let go
        }
        if (!m_result)
            return;
    }
    try {
        m_after = remakeWhole(before);
    } catch (const std::bad_alloc&) {
        m_after = {}; // Finish tries again, the history letting go of its steps
    }
}

EditResult FilterRun::Finish()
{
    const FilterSettings& s = m_settings;
    switch (m_way) {
    case Way::Stamp: {
        const QImage& stamp = m_row.stamp(s);
        return m_picture.Edit(m_row.caption, StampArea(m_picture.size(), stamp.size()),
                              [&](QImage& image) { Stamp(image, stamp); });
    }
    case Way::InPlace: {
        const FollowRows follow(s.pool, m_picture.follower(), m_picture.Image(), true);
        return m_picture.EditInPlace([&](QImage& image) { m_row.remake(s, image, image); });
    }
    case Way::OwnInverse:
        if (m_pixels)
            m_picture.FinishInPlace(m_row.caption, again());
        return m_result;
    case Way::OwnInverseAside:
        return m_picture.FinishOwnInverse(m_row.caption, std::exchange(m_after, {}), again());
    case Way::Remake:
        break;
    }
    if (!m_result)
        return m_result;
    if (m_row.needs & NeedsFrozenCopy) {
        try {
            if (!m_frozen)
                if (EditResult frozen = freeze(m_picture.Image(), s, m_frozen); !frozen)
                    return frozen;
        } catch (const std::bad_alloc&) {
            return {"There is not enough memory for the work. The picture is unchanged.", {}};
        }
        if (s.frozenCopy)
            s.frozenCopy->Hold(std::exchange(m_frozen, {}));
    }
    return m_picture.FinishEdit(m_row.caption, std::exchange(m_after, {}),
                                [this](const QImage& before) { return remakeWhole(before); });
}

EditResult RunFilterCommand(Picture& picture, FilterCommand command, const FilterSettings& settings)
{
    FilterRun run(picture, command, settings);
    run.Work();
    return run.Finish();
}
