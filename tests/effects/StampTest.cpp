// The stamp of "Le Solei" and "Circle" against its walk through Point and
// PSet, on canvases of every kind of size, and the levels a user sees.

#include "Oracles.h"

#include "core/effects/Stamp.h"
#include "core/effects/StampPictures.h"

#include <QColor>
#include <gtest/gtest.h>

namespace {

constexpr QRgb Black = 0xff000000, White = 0xffffffff;

struct Sample {
    const char* name;
    QImage image;
};

TEST(Stamp, MatchesThePointAndPSetWalk)
{
    const Sample canvases[] = {
        {"white 200 x 200", Filled(200, 200, White)},
        {"black 200 x 200", Filled(200, 200, Black)},
        {"random 200 x 160", MixedPicture(200, 160, 1)},
        {"random 100 x 100", MixedPicture(100, 100, 2)},
        {"random 101 x 99 (odd differences)", MixedPicture(101, 99, 3)},
        {"random 60 x 40 (smaller)", MixedPicture(60, 40, 4)},
        {"random 37 x 151 (narrow, odd)", MixedPicture(37, 151, 5)},
        {"random 1 x 1", MixedPicture(1, 1, 6)},
    };
    for (const QImage* stamp : {&SunPicture(), &DiscPicture()})
        for (const Sample& c : canvases) {
            Picture expected(c.image);
            OracleStamp(expected, Picture(*stamp));
            QImage actual = c.image;
            Stamp(actual, *stamp);
            EXPECT_EQ(FirstDifference(actual, expected.Image()), "")
                << c.name << (stamp == &SunPicture() ? ", sun" : ", disc");
        }
}

TEST(Stamp, LevelsOnPlainCanvases)
{
    struct Case {
        const char* what;
        bool sun;
        QRgb canvas;
        QRgb atCentre; // the stamp's centre on a 100 x 100 canvas
    } cases[] = {
        {"white leaves no trace", true, White, White},
        {"sun core on black is 0.6 x 255", true, Black, qRgb(153, 153, 153)},
        {"disc centre on black is 0.6 x 245", false, Black, qRgb(147, 147, 147)},
        {"pure red saturates channel by channel", true, qRgb(255, 0, 0), qRgb(255, 153, 153)},
    };
    for (const Case& c : cases) {
        QImage canvas = Filled(100, 100, c.canvas);
        Stamp(canvas, c.sun ? SunPicture() : DiscPicture());
        const QPoint centre = c.sun ? QPoint(48, 48) : QPoint(50, 50);
        EXPECT_EQ(QColor(canvas.pixel(centre)), QColor(c.atCentre)) << c.what;
        // The black surround changes nothing.
        EXPECT_EQ(canvas.pixel(0, 0), c.canvas) << c.what;
        EXPECT_EQ(canvas.pixel(99, 99), c.canvas) << c.what;
    }
}

TEST(Stamp, RepeatingBrightensUntilWhite)
{
    const QImage& sun = SunPicture();
    QImage canvas = Filled(100, 100, Black);
    Stamp(canvas, sun);
    Stamp(canvas, sun);
    EXPECT_EQ(QColor(canvas.pixel(48, 48)), QColor(qRgb(255, 255, 255)));
    // A halo pixel of level g holds 2 x 0.6 g after two passes.
    const int g = qRed(sun.pixel(48, 78));
    ASSERT_GT(g, 0);
    ASSERT_LT(g, 200);
    EXPECT_EQ(qRed(canvas.pixel(48, 78)), std::min(255, 2 * RoundHalfEven(0.6 * g)));
}

TEST(Stamp, OddSizeShiftsByTheHalfPixelTheMappingGives)
{
    // A canvas one pixel narrower than the stamp: ox = -7.5 twips, so stamp
    // column k lands on canvas column k - 1 and the stamp's first column falls off.
    const QImage& disc = DiscPicture();
    QImage canvas = Filled(99, 100, Black);
    Stamp(canvas, disc);
    for (int k = 1; k < 100; ++k)
        ASSERT_EQ(qRed(canvas.pixel(k - 1, 50)), RoundHalfEven(0.6 * qRed(disc.pixel(k, 50))))
            << "stamp column " << k;
}

} // namespace
