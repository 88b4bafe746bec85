// Every command that runs in bands of rows gives the same picture, to the
// pixel, with one band, two, or many: the number of threads never shows.

#include "tests/support/TestPictures.h"

#include "core/effects/Sea.h"
#include "core/effects/Sea2.h"
#include "core/filters/ColorFilters.h"
#include "core/picture/BandPool.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

struct Command {
    std::string name;
    std::function<void(QImage&)> run;
};

std::vector<Command> BandedCommands()
{
    std::vector<Command> commands = {
        {"RED1", [](QImage& i) { TintFilter(i, i, Channel::Red, 5); }},
        {"Green1", [](QImage& i) { TintFilter(i, i, Channel::Green, 77); }},
        {"Blue1", [](QImage& i) { TintFilter(i, i, Channel::Blue, 200); }},
        {"RGB1", [](QImage& i) { DominantFilter(i, i, 0, OtherChannels::GreyLevel); }},
        {"RGB2", [](QImage& i) { DominantFilter(i, i, 5, OtherChannels::GreyLevel); }},
        {"RGB3", [](QImage& i) { DominantFilter(i, i, 5, OtherChannels::Keep); }},
        {"3-Color1", [](QImage& i) { ThreeColorFilter(i, i, PrimaryLevel::Own); }},
        {"3-Color2", [](QImage& i) { ThreeColorFilter(i, i, PrimaryLevel::Fixed128); }},
        {"Undo colors", [](QImage& i) { UndoColorsFilter(i, i); }},
        {"Color", [](QImage& i) { BlendFilter(i, i, RGB(171, 2, 255)); }},
    };
    const std::pair<const char*, Sea2Mode> modes[] = {
        {"Sea2 XY", Sea2Mode::XY}, {"Sea2 X", Sea2Mode::X}, {"Sea2 Y", Sea2Mode::Y}, {"Undo Sea2", Sea2Mode::Undo}};
    for (int s : {5, 37, 200}) {
        const std::string at = " S=" + std::to_string(s);
        commands.push_back({"Sea" + at, [s](QImage& i) { Sea(i, s); }});
        for (const auto& [name, mode] : modes) {
            const Sea2Mode m = mode;
            commands.push_back({name + at, [s, m](QImage& i) { Sea2(i, i.copy(), s, m); }});
        }
    }
    return commands;
}

TEST(BandCount, NeverChangesAResult)
{
    const QSize sizes[] = {{301, 257}, {64, 3}, {1, 40}, {40, 1}};
    for (const QSize size : sizes) {
        const QImage picture = MixedPicture(size.width(), size.height(), 4);
        for (const Command& command : BandedCommands()) {
            QImage oneBand = picture.copy();
            {
                ScopedBandCount bands(1);
                command.run(oneBand);
            }
            for (int count : {2, 3, 7, 64}) {
                ScopedBandCount bands(count);
                QImage banded = picture.copy();
                command.run(banded);
                EXPECT_TRUE(banded == oneBand) << command.name << " on " << size.width() << " x "
                                               << size.height() << " in " << count << " bands";
            }
        }
    }
}

} // namespace
