// The canvas widget repaints what its picture changed, once per pass of the
// event loop, and above 100 % only the pixels that came out different.

#include "support/Paints.h"
#include "support/TestPictures.h"

#include "core/picture/BandPool.h"
#include "core/tools/DrawingTools.h"
#include "windows/controls/Canvas.h"

#include <QCoreApplication>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr ColorValue Red = 255;

// A canvas of 100 x 100 shown in a window, its first paint done.
struct ShownCanvas {
    QWidget window;
    Canvas canvas{&window, 100, 100};
    Paints painted{&canvas};

    ShownCanvas()
    {
        window.resize(500, 500); // room for the larger picture below
        window.show();
    }
    // What the canvas paints once the changes so far are shown, from the last
    // call on; false where nothing is painted within five seconds.
    bool repainted()
    {
        painted.reset();
        return QTest::qWaitFor([&] { return painted.count > 0; });
    }
};

TEST(CanvasRepaint, OnlyTheTouchedRectangleIsRepainted)
{
    ShownCanvas shown;
    ASSERT_TRUE(shown.repainted()); // the first paint
    Picture& picture = shown.canvas.picture();
    picture.PSet(150, 300, Red);
    picture.Circle(750, 750, 75, Red);
    ASSERT_TRUE(shown.repainted());
    EXPECT_EQ(shown.painted.region, QRegion(QRect(QPoint(10, 20), QPoint(55, 55))));
    EXPECT_EQ(shown.painted.count, 1);
    ASSERT_TRUE(picture.Edit("Fill", [](const QImage& before) {
        QImage black(before.size(), QImage::Format_RGB32);
        black.fill(Qt::black);
        return black;
    }));
    ASSERT_TRUE(shown.repainted());
    EXPECT_EQ(shown.painted.region, QRegion(0, 0, 100, 100));
    EXPECT_EQ(shown.painted.count, 1);
}

TEST(CanvasRepaint, TheWidgetTakesThePicturesNewSize)
{
    ShownCanvas shown;
    ASSERT_TRUE(shown.repainted());
    ASSERT_TRUE(shown.canvas.picture().Resize("Size", QSize(420, 380)));
    EXPECT_EQ(shown.canvas.size(), QSize(420, 380));
    ASSERT_TRUE(shown.repainted());
    EXPECT_EQ(shown.painted.region, QRegion(0, 0, 420, 380));
}

// Brush strokes to and fro in two colours, each move a pass of the event loop,
// the last grabbed before its repaint: then what the window shows (the offscreen
// platform's grab reads the window's own pixels) is what a fresh paint of the
// whole canvas gives. Above 100 % the moves' repaints cover a small part of
// the brush's screen pixels.
TEST(CanvasRepaint, AfterStrokesTheWindowShowsThePictureAtTheScale)
{
    BandPool pool(2);
    for (ViewScale scale : {ViewScale{4, 1}, ViewScale{3, 2}, ViewScale{1, 1}, ViewScale{1, 3},
                            ViewScale{1, 4}}) {
        SCOPED_TRACE(std::to_string(scale.num) + "/" + std::to_string(scale.den));
        QWidget window;
        Canvas canvas(&window, MixedPicture(200, 150, 4));
        canvas.setBandPool(pool);
        canvas.setScale(scale);
        window.resize(canvas.size());
        Paints painted(&canvas);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return painted.count > 0; })) << "no first paint";
        painted.count = 0;
        painted.pixels = 0;
        int moves = 0;
        for (ColorValue colour : {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0)})
            for (int x = 50; x <= 150; x += 3, ++moves) {
                BrushTool(canvas.picture(), float(x * 15), float((60 + x / 4) * 15), colour, 40);
                QCoreApplication::processEvents();
            }
        // A last move painted elsewhere while its repaint is still to come.
        BrushTool(canvas.picture(), 40 * 15, 40 * 15, RGB(0, 0, 255), 20);
        const qint64 before = painted.pixels;
        (void)canvas.grab();
        painted.pixels = before;
        const int grabbed = painted.count;
        ASSERT_TRUE(QTest::qWaitFor([&] { return painted.count > grabbed; })) << "no repaint of the last move";
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage().convertToFormat(
            QImage::Format_RGB32);
        const QImage fresh = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(FirstDifference(shown.copy(canvas.geometry()), fresh), "");
        if (scale.num > scale.den) {
            const QSize box = ViewArea(QRect(0, 0, 81, 81), scale).size();
            EXPECT_LT(painted.pixels, moves * box.width() * qint64(box.height()) / 4)
                << painted.pixels << " screen pixels painted in " << moves << " moves";
        }
    }
}

} // namespace
