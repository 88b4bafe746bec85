// The "Sea2" family against its walk through Point and PSet, and "Undo Sea2"
// after "Sea2 XY".

#include "Oracles.h"

#include "core/effects/Sea2.h"
#include "core/picture/BandPool.h"
#include "core/picture/Twips.h"
#include "core/picture/UsableCpus.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

struct Mode {
    const char* name;
    Sea2Mode mode;
    OracleSea2 oracle;
};
const Mode modes[] = {{"Sea2 XY", Sea2Mode::XY, OracleSea2::XY},
                      {"Sea2 X", Sea2Mode::X, OracleSea2::X},
                      {"Sea2 Y", Sea2Mode::Y, OracleSea2::Y},
                      {"Undo Sea2", Sea2Mode::Undo, OracleSea2::Undo}};

// Sea2 over before, from the frozen copy, against the walk.
void ExpectTheWalk(BandPool& pool, const QImage& before, const QImage& copy, int s, const Mode& m,
                   const std::string& where = "")
{
    Picture expected(before);
    Picture frozen(copy);
    OracleSea2Walk(expected, frozen, s, m.oracle);
    QImage actual = before.copy();
    Sea2(pool, actual, copy, s, m.mode);
    EXPECT_EQ(FirstDifference(actual, expected.Image()), "") << m.name << where;
}

TEST(Sea2, MatchesTheWalkFromTheFrozenCopy)
{
    const int strengths[] = {1, 5, 14, 15, 37, 100, 200};
    // 700 x 600 is large enough to be cut into bands of rows for threads; in
    // 300 x 13 a colour may move further than the picture is high.
    const QSize sizes[] = {{97, 61}, {120, 90}, {1, 30}, {30, 1}, {300, 13}, {700, 600}};
    BandPool pool(UsableCpus());
    for (const Mode& m : modes)
        for (QSize size : sizes)
            for (int s : strengths) {
                const QImage before = MixedPicture(size.width(), size.height(), s);
                ExpectTheWalk(pool, before, before, s, m,
                              ", S = " + std::to_string(s) + ", " + std::to_string(size.width()) + " x " +
                                  std::to_string(size.height()));
            }
}

// Far from the origin the float rounding of a column's vertical shift can make
// a row of it land two rows down from the one before, skipping a row, which
// then keeps what it had: column 2516 at S = 2 from row 274 on.
TEST(Sea2, AFarColumnThatSkipsARowLeavesIt)
{
    BandPool pool(UsableCpus());
    const QImage before = MixedPicture(2520, 280, 3);
    for (const Mode& m : modes)
        ExpectTheWalk(pool, before, before, 2, m);
}

TEST(Sea2, CopySmallerThanTheCanvasReadsAsOutside)
{
    const QImage before = MixedPicture(70, 50, 11);
    const QImage smaller = MixedPicture(40, 30, 12);
    BandPool pool(UsableCpus());
    for (const Mode& m : modes)
        ExpectTheWalk(pool, before, smaller, 90, m);
}

// Where "Sea2 XY" sends grid point (k, j), worked out from the twip geometry.
QPoint Destination(int k, int j, int s)
{
    const double x = 15.0 * k + 1, y = 15.0 * j + 1;
    return {TwipToPixel(float(x + s * std::sin(y / s))), TwipToPixel(float(y + s * std::cos(x / s)))};
}

TEST(Sea2, UndoGivesBackAllButOverwrittenAndLostPixels)
{
    BandPool pool(UsableCpus());
    for (int s : {5, 40, 200}) {
        const int w = 90, h = 70;
        const QImage original = MixedPicture(w, h, 100 + s);
        QImage picture = original.copy();
        Sea2(pool, picture, picture.copy(), s, Sea2Mode::XY);
        Sea2(pool, picture, picture.copy(), s, Sea2Mode::Undo);

        // The last grid point in the walk to land on each pixel.
        std::map<std::pair<int, int>, QPoint> lastWriter;
        for (int k = 0; k < w; ++k)
            for (int j = 0; j < h; ++j) {
                const QPoint d = Destination(k, j, s);
                lastWriter[{d.x(), d.y()}] = QPoint(k, j);
            }
        int back = 0;
        for (int k = 0; k < w; ++k)
            for (int j = 0; j < h; ++j) {
                const QPoint d = Destination(k, j, s);
                const bool inside = d.x() >= 0 && d.x() < w && d.y() >= 0 && d.y() < h;
                // Read from outside the copy: -1, painted white.
                QRgb predicted = 0xffffffff;
                if (inside)
                    predicted = original.pixel(lastWriter[{d.x(), d.y()}]);
                back += predicted == original.pixel(k, j);
                ASSERT_EQ(picture.pixel(k, j), predicted) << "S = " << s << " at " << k << ", " << j;
            }
        // Most of the picture comes back; the rest was overwritten or pushed off.
        EXPECT_GT(back, w * h / 2) << "S = " << s;
        EXPECT_LT(back, w * h) << "S = " << s;
    }
}

} // namespace
