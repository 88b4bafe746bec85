// The laws the colour filters obey, in place, on pictures small and large
// enough to be split across threads, and the picture they are all tried on.
// (Each command against its walk: tests/commands.)

#include "support/TestPictures.h"

#include "core/filters/ColorFilters.h"
#include "core/picture/BandPool.h"
#include "core/picture/UsableCpus.h"

#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {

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

// Each pixel comes from its own colour alone, so a filter may write over the
// picture it reads; "Undo colors" runs so whenever Undo or Redo reach it.
TEST(FilterLaws, InPlaceGivesWhatANewPictureGets)
{
    using Kernel = void (*)(BandPool&, const QImage&, QImage&);
    const std::pair<const char*, Kernel> kernels[] = {
        {"RED1", [](BandPool& b, const QImage& f, QImage& t) { TintFilter(b, f, t, Channel::Red, 77); }},
        {"RGB2", [](BandPool& b, const QImage& f, QImage& t) { DominantFilter(b, f, t, 5, OtherChannels::GreyLevel); }},
        {"RGB3", [](BandPool& b, const QImage& f, QImage& t) { DominantFilter(b, f, t, 200, OtherChannels::Keep); }},
        {"3-Color1", [](BandPool& b, const QImage& f, QImage& t) { ThreeColorFilter(b, f, t, PrimaryLevel::Own); }},
        {"Undo colors", [](BandPool& b, const QImage& f, QImage& t) { UndoColorsFilter(b, f, t); }},
        {"Color", [](BandPool& b, const QImage& f, QImage& t) { BlendFilter(b, f, t, RGB(171, 2, 255)); }},
    };
    BandPool pool(UsableCpus());
    for (const QSize size : Sizes) {
        const QImage picture = MixedPicture(size.width(), size.height(), 6);
        for (const auto& [name, kernel] : kernels) {
            QImage fresh(picture.size(), QImage::Format_RGB32);
            kernel(pool, picture, fresh);
            QImage inPlace = picture.copy();
            kernel(pool, inPlace, inPlace);
            EXPECT_EQ(FirstDifference(inPlace, fresh), "") << name << " on " << size.width() << " x "
                                                           << size.height();
        }
    }
}

TEST(FilterLaws, UndoColorsTwiceGivesThePictureBack)
{
    BandPool pool(UsableCpus());
    for (const QSize size : Sizes) {
        const QImage picture = MixedPicture(size.width(), size.height(), 3);
        QImage image = picture.copy();
        UndoColorsFilter(pool, image, image);
        UndoColorsFilter(pool, image, image);
        EXPECT_EQ(FirstDifference(image, picture), "") << size.width() << " x " << size.height();
    }
}

TEST(FilterLaws, ThreeColorFiltersChangeNothingTheSecondTime)
{
    BandPool pool(UsableCpus());
    const QImage picture = MixedPicture(301, 257, 5);
    for (PrimaryLevel level : {PrimaryLevel::Own, PrimaryLevel::Fixed128}) {
        QImage once = picture.copy();
        ThreeColorFilter(pool, once, once, level);
        QImage twice = once.copy();
        ThreeColorFilter(pool, twice, twice, level);
        EXPECT_EQ(FirstDifference(twice, once), "") << int(level);
    }
    QImage alone = picture.copy();
    ThreeColorFilter(pool, alone, alone, PrimaryLevel::Fixed128);
    QImage afterOwn = picture.copy();
    ThreeColorFilter(pool, afterOwn, afterOwn, PrimaryLevel::Own);
    ThreeColorFilter(pool, afterOwn, afterOwn, PrimaryLevel::Fixed128);
    EXPECT_EQ(FirstDifference(afterOwn, alone), "");
}

// A filter works on the image it is given, never on a picture it shares data with.
TEST(FilterLaws, ASharedCopyKeepsItsPixels)
{
    BandPool pool(1);
    const QImage picture = MixedPicture(64, 64, 9);
    QImage shared = picture; // implicitly shared until written
    UndoColorsFilter(pool, shared, shared);
    EXPECT_EQ(FirstDifference(picture, MixedPicture(64, 64, 9)), "");
    EXPECT_NE(FirstDifference(shared, picture), "");
}

} // namespace
