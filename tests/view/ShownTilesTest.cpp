// The precise repaint against a model of the screen: whatever runs of drawing,
// changes told only afterwards, stray paints and new sizes come between two
// repaints, painting what the tiles name makes the screen the picture; and
// where little changed they name little.

#include "support/TestPictures.h"

#include "core/picture/Picture.h"
#include "core/tools/DrawingTools.h"
#include "core/view/ShownTiles.h"

#include <gtest/gtest.h>
#include <functional>
#include <random>

namespace {

constexpr QRgb Garbage = 0xffff00ffu; // what a screen shows where nothing was painted yet

// A screen that shows a picture: a paint copies the picture's pixels of an
// area to it and tells the tiles.
struct Screen {
    Picture picture;
    ShownTiles tiles;
    QImage shown;

    // The screen starts as a deep copy, equal to the picture before anything is painted. Both
    // notices capture this, so a Screen has to stay where it was built.
    Screen(int width, int height) : picture(width, height), shown(picture.Image().copy())
    {
        picture.setWriteNotice([this](const QRect& area) { tiles.Writing(picture.Image(), area); });
        picture.setChangeNotice([this](const QRect& area) { tiles.Changed(area); });
    }

    void paint(const QRect& area)
    {
        // What both sizes share keeps its pixels and the rest turns to Garbage: going from 256 x
        // 256 to 100 x 300 keeps the first 256 rows and leaves 44 that the tiles must name.
        if (shown.size() != picture.size()) {
            QImage larger(picture.size(), QImage::Format_RGB32);
            larger.fill(Garbage);
            for (int y = 0; y < std::min(shown.height(), larger.height()); ++y)
                std::copy_n(reinterpret_cast<const QRgb*>(shown.constScanLine(y)),
                            std::min(shown.width(), larger.width()),
                            reinterpret_cast<QRgb*>(larger.scanLine(y)));
            shown = larger;
        }
        // The area may hang over the edges or miss the picture, and the row pointers need it
        // clipped. An empty area has its bottom above its top, so the loop copies nothing.
        const QRect r = area & shown.rect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            std::copy_n(reinterpret_cast<const QRgb*>(picture.Image().constScanLine(y)) + r.left(),
                        r.width(), reinterpret_cast<QRgb*>(shown.scanLine(y)) + r.left());
        tiles.Shown(picture.Image(), area);
    }

    QRegion repaint()
    {
        const QRegion region = tiles.Differing(picture.Image());
        tiles.Forget();
        for (const QRect& r : region)
            paint(r);
        if (shown.size() != picture.size())
            paint({}); // the screen takes the size; what was not painted stays garbage
        return region;
    }
};

TEST(ShownTiles, AfterEachRepaintTheScreenIsThePicture)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        std::mt19937 rng(seed);
        auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
        // Few colours, so that drawing often leaves pixels as they were or
        // brings back what the screen still shows.
        const ColorValue colours[] = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(200, 30, 30)};
        Screen screen(seed % 2 ? 70 : 300, seed % 2 ? 45 : 200);
        Picture& pc = screen.picture;
        for (int step = 0; step < 600; ++step) {
            const int w = pc.size().width(), h = pc.size().height();
            auto x = [&] { return float(in(-20, 15 * w + 20)); };
            auto y = [&] { return float(in(-20, 15 * h + 20)); };
            const ColorValue c = colours[in(0, 2)];
            switch (in(0, 8)) {
            case 0:
                pc.Line(x(), y(), x(), y(), c);
                break;
            case 1:
                pc.Circle(x(), y(), float(in(0, 600)), c);
                break;
            case 2:
                pc.Line(x(), y(), x(), y(), c, Picture::LineStyle::FilledBox);
                break;
            case 3:
                BrushTool(pc, x(), y(), c, in(1, 12));
                break;
            case 4:
                pc.PSet(x(), y(), c);
                break;
            case 5: { // rewritten in place, told only afterwards
                const QRect area(in(0, w - 1), in(0, h - 1), in(1, 40), in(1, 40));
                ASSERT_TRUE(pc.Edit("Edit", area, [&](QImage& image) {
                    const QRect r = area & image.rect();
                    for (int row = r.top(); row <= r.bottom(); ++row)
                        std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(row)) + r.left(),
                                    r.width(), ToRgb32(c));
                }));
                break;
            }
            case 6: // an expose, a window moved away
                screen.paint(QRect(in(-5, w), in(-5, h), in(1, w), in(1, h)));
                break;
            case 7:
                if (in(0, 9) == 0) {
                    ASSERT_TRUE(pc.Resize("Size", QSize(in(20, 150), in(20, 150))));
                }
                break;
            default:
                screen.repaint();
                ASSERT_EQ(FirstDifference(screen.shown, pc.Image()), "")
                    << "seed " << seed << ", step " << step;
            }
        }
        screen.repaint();
        EXPECT_EQ(FirstDifference(screen.shown, pc.Image()), "") << "seed " << seed;
    }
}

// Every pixel of the region, in picture pixels.
qint64 Area(const QRegion& region)
{
    // The rectangles of a QRegion do not overlap, so adding them up counts no pixel twice.
    qint64 area = 0;
    for (const QRect& r : region)
        area += qint64(r.width()) * r.height();
    return area;
}

TEST(ShownTiles, TheRepaintCoversWhatChangedAndLittleElse)
{
    struct Case {
        const char* what;
        QSize size;
        std::function<void(Screen&)> before, change;
        std::function<void(const QRegion&)> check;
    };
    const ColorValue white = RGB(255, 255, 255), black = 0;
    // Where one pixel differs, the region is its whole 8 x 8 tile: pixel (120, 77) lies in the
    // tile at 120, 72, as 77 / 8 rounds down to 9. The Edit case alters nothing yet expects its
    // exact 5 x 5 area, neither empty nor widened to tiles. 1100 x 1000 pixels make 138 x 125
    // tiles, and there the whole picture is expected.
    const Case cases[] = {
        {"a box drawn over in its own colour", {256, 256}, [](Screen&) {},
         [&](Screen& s) { s.picture.Line(750, 750, 1500, 1500, white, Picture::LineStyle::FilledBox); },
         [](const QRegion& r) { EXPECT_TRUE(r.isEmpty()); }},
        {"one pixel of a large drawing", {256, 256}, [](Screen&) {},
         [&](Screen& s) {
             s.picture.Line(0, 0, 3825, 3825, white, Picture::LineStyle::FilledBox);
             s.picture.PSet(120 * 15, 77 * 15, black);
         },
         [](const QRegion& r) { EXPECT_EQ(r, QRegion(120, 72, 8, 8)); }},
        {"a size-40 brush moved by 3 pixels", {256, 256},
         [&](Screen& s) { BrushTool(s.picture, 1500, 1500, black, 40); },
         [&](Screen& s) { BrushTool(s.picture, 1545, 1500, black, 40); },
         [](const QRegion& r) {
             // The step of 45 is 3 pixels, so the two dabs largely overlap and differ only near
             // their rims. The bound is 6561 / 4 = 1640 pixels; the check for emptiness keeps a
             // region that names nothing from passing.
             EXPECT_FALSE(r.isEmpty());
             EXPECT_LT(Area(r), 81 * 81 / 4) << "of the brush's box, " << Area(r) << " pixels";
         }},
        {"a pixel shown by a stray paint, then put back", {256, 256}, [](Screen&) {},
         [&](Screen& s) {
             s.picture.PSet(300, 300, black);
             s.paint(QRect(0, 0, 256, 256));
             // The picture is now as it was at the last repaint, but the screen still holds the
             // black pixel at (20, 20). Comparing with the last repaint instead of the last paint
             // would miss it.
             s.picture.PSet(300, 300, white);
         },
         [](const QRegion& r) { EXPECT_EQ(r, QRegion(16, 16, 8, 8)); }},
        {"a change told only afterwards", {256, 256}, [](Screen&) {},
         [&](Screen& s) { ASSERT_TRUE(s.picture.Edit("Edit", QRect(10, 10, 5, 5), [](QImage&) {})); },
         [](const QRegion& r) { EXPECT_EQ(r, QRegion(10, 10, 5, 5)); }},
        {"more tiles than are kept", {1100, 1000}, [](Screen&) {},
         [&](Screen& s) { s.picture.setBackColor(black); },
         [](const QRegion& r) { EXPECT_EQ(r, QRegion(0, 0, 1100, 1000)); }},
        {"a new size", {256, 256}, [&](Screen& s) { s.picture.PSet(15, 15, black); },
         [&](Screen& s) {
             s.picture.PSet(30, 30, black);
             // A failing ASSERT here leaves only this lambda, so the repaint and checks below
             // still run.
             ASSERT_TRUE(s.picture.Resize("Size", QSize(100, 300)));
         },
         [](const QRegion& r) { EXPECT_EQ(r, QRegion(0, 0, 100, 300)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Screen screen(c.size.width(), c.size.height());
        c.before(screen);
        // Brings the screen up to date first, so the next region stems from the change alone.
        screen.repaint();
        c.change(screen);
        const QRegion region = screen.repaint();
        c.check(region);
        EXPECT_EQ(FirstDifference(screen.shown, screen.picture.Image()), "");
    }
}

} // namespace
