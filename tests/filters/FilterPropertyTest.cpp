// The fast filters against the pixel-by-pixel walk, on pictures small and
// large enough to be split across threads, plus the laws the commands obey.

#include "FilterWalks.h"
#include "support/TestPictures.h"

#include "core/filters/PixelLoop.h"

#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

struct Command {
    std::string name;
    std::function<void(QImage&)> fast;
    std::function<void(Picture&)> walk;
};

std::vector<Command> EveryCommand()
{
    std::vector<Command> commands;
    for (int s : {1, 5, 77, 200}) {
        const std::string at = " S=" + std::to_string(s);
        for (auto [name, tinted] : {std::pair{"RED1", Channel::Red}, std::pair{"Green1", Channel::Green},
                                    std::pair{"Blue1", Channel::Blue}}) {
            const Channel channel = tinted; // a lambda cannot capture a structured binding everywhere
            commands.push_back({name + at, [=](QImage& i) { TintFilter(i, i, channel, s); },
                                [=](Picture& c) { walk::Tint(c, channel, s); }});
        }
        commands.push_back({"RGB2" + at,
                            [=](QImage& i) { DominantFilter(i, i, s, OtherChannels::GreyLevel); },
                            [=](Picture& c) { walk::Dominant(c, walk::Rgb::Two, s); }});
        commands.push_back({"RGB3" + at, [=](QImage& i) { DominantFilter(i, i, s, OtherChannels::Keep); },
                            [=](Picture& c) { walk::Dominant(c, walk::Rgb::Three, s); }});
    }
    commands.push_back({"RGB1", [](QImage& i) { DominantFilter(i, i, 0, OtherChannels::GreyLevel); },
                        [](Picture& c) { walk::Dominant(c, walk::Rgb::One, 5); }});
    commands.push_back({"3-Color1", [](QImage& i) { ThreeColorFilter(i, i, PrimaryLevel::Own); },
                        [](Picture& c) { walk::ThreeColor(c, PrimaryLevel::Own); }});
    commands.push_back({"3-Color2", [](QImage& i) { ThreeColorFilter(i, i, PrimaryLevel::Fixed128); },
                        [](Picture& c) { walk::ThreeColor(c, PrimaryLevel::Fixed128); }});
    commands.push_back({"Undo colors", [](QImage& i) { UndoColorsFilter(i, i); },
                        [](Picture& c) { walk::UndoColors(c); }});
    // Values above white have a blue above 255: 256, 300, 511 and far more.
    for (ColorValue primary : {RGB(0, 0, 0), RGB(255, 255, 255), RGB(171, 2, 255), RGB(1, 128, 77),
                               (256 << 16) + 7, (300 << 16) + (9 << 8) + 200, (511 << 16), 1 << 30})
        commands.push_back({"Color primary=" + std::to_string(primary),
                            [=](QImage& i) { BlendFilter(i, i, primary); },
                            [=](Picture& c) { walk::Blend(c, primary); }});
    return commands;
}

const QSize Sizes[] = {
    {1, 1}, {7, 3}, {1, 800}, {301, 257},
    // Large enough for several bands of rows, with uneven band borders.
    {1031, int(5 * PixelsPerBand / 1031 + 7)},
};

TEST(FilterPicture, CoversEveryChannelSumAndTies)
{
    const QImage picture = MixedPicture(301, 257, 1);
    std::set<int> sums;
    int twoEqual = 0, grey = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            sums.insert(qRed(p) + qGreen(p) + qBlue(p));
            twoEqual += qRed(p) == qGreen(p) || qGreen(p) == qBlue(p) || qRed(p) == qBlue(p);
            grey += qRed(p) == qGreen(p) && qGreen(p) == qBlue(p);
        }
    EXPECT_EQ(sums.size(), 766u);
    EXPECT_GT(twoEqual, 1000);
    EXPECT_GT(grey, 100);
}

TEST(FilterAgreesWithWalk, OnEveryPixel)
{
    for (const QSize size : Sizes) {
        const QImage picture = MixedPicture(size.width(), size.height(), 7);
        for (const Command& command : EveryCommand()) {
            QImage fast = picture.copy();
            command.fast(fast);
            Picture canvas(picture);
            command.walk(canvas);
            EXPECT_EQ(FirstDifference(fast, canvas.Image()), "")
                << command.name << " on " << size.width() << " x " << size.height();
        }
    }
}

TEST(FilterLaws, UndoColorsTwiceGivesThePictureBack)
{
    for (const QSize size : Sizes) {
        const QImage picture = MixedPicture(size.width(), size.height(), 3);
        QImage image = picture.copy();
        UndoColorsFilter(image, image);
        UndoColorsFilter(image, image);
        EXPECT_EQ(FirstDifference(image, picture), "") << size.width() << " x " << size.height();
    }
}

TEST(FilterLaws, ThreeColorFiltersChangeNothingTheSecondTime)
{
    const QImage picture = MixedPicture(301, 257, 5);
    for (PrimaryLevel level : {PrimaryLevel::Own, PrimaryLevel::Fixed128}) {
        QImage once = picture.copy();
        ThreeColorFilter(once, once, level);
        QImage twice = once.copy();
        ThreeColorFilter(twice, twice, level);
        EXPECT_EQ(FirstDifference(twice, once), "") << int(level);
    }
    QImage alone = picture.copy();
    ThreeColorFilter(alone, alone, PrimaryLevel::Fixed128);
    QImage afterOwn = picture.copy();
    ThreeColorFilter(afterOwn, afterOwn, PrimaryLevel::Own);
    ThreeColorFilter(afterOwn, afterOwn, PrimaryLevel::Fixed128);
    EXPECT_EQ(FirstDifference(afterOwn, alone), "");
}

// A filter works on the image it is given, never on a picture it shares data with.
TEST(FilterLaws, ASharedCopyKeepsItsPixels)
{
    const QImage picture = MixedPicture(64, 64, 9);
    QImage shared = picture; // implicitly shared until written
    UndoColorsFilter(shared, shared);
    EXPECT_EQ(FirstDifference(picture, MixedPicture(64, 64, 9)), "");
    EXPECT_NE(FirstDifference(shared, picture), "");
}

} // namespace
