// "Sea" against its in-place walk through Point and PSet, compounding included.

#include "Oracles.h"

#include "core/effects/Sea.h"
#include "core/picture/BandPool.h"
#include "core/picture/UsableCpus.h"

#include <gtest/gtest.h>

namespace {

// The picture rippled, as the command makes it: into a new picture.
void Ripple(BandPool& pool, QImage& picture, int s)
{
    QImage result(picture.size(), QImage::Format_RGB32);
    Sea(pool, picture, result, s);
    picture = result;
}

TEST(Sea, MatchesTheInPlaceWalkOnceAndTwice)
{
    // Below a pixel (1, 5, 14), exactly a pixel (15), the largest shifts (200),
    // and odd sizes, including a single column and a single row.
    const int strengths[] = {1, 5, 14, 15, 16, 37, 100, 200};
    // 700 x 600 is large enough to be cut into bands of rows for threads.
    const QSize sizes[] = {{97, 61}, {64, 64}, {1, 40}, {40, 1}, {700, 600}};
    BandPool pool(UsableCpus());
    for (QSize size : sizes)
        for (int s : strengths) {
            Picture expected(MixedPicture(size.width(), size.height(), s));
            QImage actual = expected.Image().copy();
            for (int pass = 1; pass <= 2; ++pass) {
                OracleSea(expected, s);
                Ripple(pool, actual, s);
                EXPECT_EQ(FirstDifference(actual, expected.Image()), "")
                    << "S = " << s << ", " << size.width() << " x " << size.height() << ", pass "
                    << pass;
            }
        }
}

TEST(Sea, ReadsWhatItHasAlreadyWritten)
{
    // A picture whose every pixel differs: the walk that reads its own writes
    // must not equal the same mapping applied from a separate copy.
    const int s = 200;
    const QImage before = MixedPicture(50, 50, 9);
    QImage inPlace = before.copy();
    BandPool pool(1);
    Ripple(pool, inPlace, s);
    Picture fromCopy(before);
    for (double x = 1; x <= 750; x += 15)
        for (double y = 1; y <= 750; y += 15)
            fromCopy.PSet(float(x + s * std::sin(x / 15)), float(y + s * std::cos(y / 15)),
                          FromRgb32(before.pixel(int(x) / 15, int(y) / 15)));
    EXPECT_NE(FirstDifference(inPlace, fromCopy.Image()), "");
}

} // namespace
