// The seven mouse tools as the image window runs them: which buttons draw,
// in which colour, where, and what reaches the screen.

#include "core/tools/DrawingTools.h"
#include "core/tools/ToolTable.h"
#include "frame/MDIForm1.h"
#include "support/FreshProgram.h"
#include "support/Paints.h"
#include "support/Pixels.h"
#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/image/Form1.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {


// Drives the mouse tools through the image window's mouse handlers and reads back which pixels
// hold which colour. Mouse positions are in units of 15 to a pixel, so 1500 is pixel 100, while
// the expected shapes are in pixels. The tests share the program's one picture, its two swatches,
// the chosen tool and size, and the pen position. A tool is chosen first; a press then puts the
// pen down where the case needs a known start, and the moves draw. Since the pen carries over from
// move to move, the order of the moves is part of what is checked.
constexpr ColorValue Grey = RGB(200, 200, 200);
constexpr ColorValue Red = RGB(255, 0, 0);
constexpr ColorValue Blue = RGB(0, 0, 255);
constexpr ColorValue Black = 0;
constexpr ColorValue White = RGB(255, 255, 255);

// The values are the numbers ToolCommand_Click takes. They run without a gap, which the loop from
// Pencil to Spray relies on.
enum Tool { Pencil = 1, Brush, BoxChain, FilledBoxChain, Picker, Eraser, Spray };

// All four edges are inclusive. The filled box less the box one pixel further in leaves the
// border: (10, 10) to (12, 12) loses (11, 11) and keeps 8 pixels.
Pixels outlinePixels(int left, int top, int right, int bottom)
{
    Pixels r = RectPixels(left, top, right, bottom);
    for (const auto& p : RectPixels(left + 1, top + 1, right - 1, bottom - 1))
        r.erase(p);
    return r;
}

// The first set is taken by value, so the caller's stays as it was. Pixels in both sets count
// once, such as the corner where two pencil segments meet.
Pixels unite(Pixels a, const Pixels& b)
{
    a.insert(b.begin(), b.end());
    return a;
}

// std::includes needs both ranges sorted in the same order, which the sets' own iteration gives.
// An empty inner set counts as within.
bool within(const Pixels& inner, const Pixels& outer)
{
    return std::includes(outer.begin(), outer.end(), inner.begin(), inner.end());
}

// A fresh program per case, the canvas grey and the swatches red and blue, so
// every colour on the canvas says which tool and swatch put it there.
class DrawingTools : public FreshProgram
{
protected:
    void SetUp() override
    {
        FreshProgram::SetUp();
        pc().setBackColor(Grey);
        setSwatches(Red, Blue);
    }
    static void setSwatches(ColorValue primary, ColorValue secondary)
    {
        Window<MDIForm1>().Settings.setColor(DrawingSettings::Primary, primary);
        Window<MDIForm1>().Settings.setColor(DrawingSettings::Secondary, secondary);
    }
    static ColorValue primary() { return Window<MDIForm1>().Settings.color(DrawingSettings::Primary); }
    static ColorValue secondary() { return Window<MDIForm1>().Settings.color(DrawingSettings::Secondary); }
    static void use(int tool, int size = 5)
    {
        Window<MDIForm1>().ToolCommand_Click(tool);
        Window<MDIForm1>().CSize->setValue(size);
    }
    static void press(int button, float x, float y) { Window<Form1>().Pc_MouseDown(button, 0, x, y); }
    static void move(int button, float x, float y) { Window<Form1>().Pc_MouseMove(button, 0, x, y); }
};

TEST_F(DrawingTools, OnlyExactlyLeftOrRightDraws)
{
    const int idle[] = {0, 3, 4, 5, 6, 7};
    for (const ToolRow& row : ToolRows) {
        const int tool = row.number;
        for (int button : idle) {
            use(tool);
            press(1, 150, 150);
            const QImage before = pc().Image().copy();
            for (int i = 0; i < 20; ++i)
                move(button, 1500 + 15 * i, 1500);
            EXPECT_EQ(pc().Image(), before) << "tool " << tool << ", button " << button;
            EXPECT_EQ(primary(), Red) << "tool " << tool << ", button " << button;
            EXPECT_EQ(secondary(), Blue) << "tool " << tool << ", button " << button;
            EXPECT_EQ(pc().CurrentX(), 150);
            EXPECT_EQ(pc().CurrentY(), 150);
        }
    }
}

TEST_F(DrawingTools, PencilDrawsConnectedSegmentsFromThePen)
{
    struct Case {
        int button;
        ColorValue color;
    } cases[] = {{1, Red}, {2, Blue}};
    for (const Case& c : cases) {
        // Wipes the previous button's lines, so each case counts its own pixels alone.
        pc().setBackColor(Grey);
        use(Pencil);
        press(c.button, 150, 150);
        move(c.button, 600, 150);
        const Pixels horizontal = RectPixels(10, 10, 40, 10);
        EXPECT_EQ(PixelsOf(pc(), c.color), horizontal) << "button " << c.button;
        // No press comes between, so this segment starts at the pen the first move left, pixel
        // (40, 10), and runs down to (40, 30).
        move(c.button, 600, 450);
        EXPECT_EQ(PixelsOf(pc(), c.color), unite(horizontal, RectPixels(40, 10, 40, 30)))
            << "button " << c.button;
        EXPECT_EQ(pc().CurrentX(), 600);
        EXPECT_EQ(pc().CurrentY(), 450);
    }
}

TEST_F(DrawingTools, ColoursAndSizeAreReadOnEveryMove)
{
    use(Pencil);
    press(1, 150, 150);
    move(1, 600, 150);
    Window<MDIForm1>().Settings.setColor(DrawingSettings::Primary, Black);
    move(1, 600, 450);
    EXPECT_EQ(PixelsOf(pc(), Red), RectPixels(10, 10, 39, 10));
    EXPECT_EQ(PixelsOf(pc(), Black), RectPixels(40, 10, 40, 30));

    pc().setBackColor(Grey);
    use(Eraser, 1);
    move(2, 1500, 1500);
    Window<MDIForm1>().CSize->setValue(3);
    move(2, 2250, 1500);
    EXPECT_EQ(PixelsOf(pc(), Black),
              unite(RectPixels(99, 99, 100, 100), RectPixels(148, 98, 151, 101)));
}

TEST_F(DrawingTools, BrushFillsADiscWithItsRings)
{
    use(Brush, 1);
    move(1, 1500, 1500);
    EXPECT_EQ(PixelsOf(pc(), Red), (Pixels{{100, 100}, {101, 101}, {100, 101}}));

    // Radii 0 to 4 pixels round (100, 100), (101, 101) and (100, 101).
    pc().setBackColor(Grey);
    use(Brush, 5);
    move(2, 1500, 1500);
    const Pixels painted = PixelsOf(pc(), Blue);
    for (const auto& [x, y] : painted) {
        EXPECT_GE(x, 96);
        EXPECT_LE(x, 105);
        EXPECT_GE(y, 96);
        EXPECT_LE(y, 105);
    }
    EXPECT_TRUE(painted.count({96, 100}) && painted.count({105, 101}) && painted.count({100, 96}) &&
                painted.count({100, 105}));
    for (int y = 96; y <= 105; ++y)
        for (int x = 96; x <= 105; ++x)
            if ((x - 100.5) * (x - 100.5) + (y - 100.5) * (y - 100.5) <= 3.5 * 3.5) {
                EXPECT_TRUE(painted.count({x, y})) << "hole at " << x << ", " << y;
            }
}

TEST_F(DrawingTools, BoxChainsSpanSuccessiveMousePositions)
{
    struct Case {
        int tool;
        Pixels (*shape)(int, int, int, int);
    } cases[] = {{BoxChain, outlinePixels}, {FilledBoxChain, RectPixels}};
    for (const Case& c : cases) {
        pc().setBackColor(Grey);
        use(c.tool);
        press(1, 150, 150);
        move(1, 600, 450);
        EXPECT_EQ(PixelsOf(pc(), Red), c.shape(10, 10, 40, 30)) << "tool " << c.tool;
        move(1, 300, 900); // the next box from (600, 450), corners in the other order
        // The pen is at pixel (40, 30) and the mouse at (20, 60). The expected shape takes its
        // corners sorted, hence 20, 30, 40, 60.
        EXPECT_EQ(PixelsOf(pc(), Red), unite(c.shape(10, 10, 40, 30), c.shape(20, 30, 40, 60)))
            << "tool " << c.tool;
        EXPECT_EQ(pc().CurrentX(), 300);
        EXPECT_EQ(pc().CurrentY(), 900);
    }
}

TEST_F(DrawingTools, PickerClampsToTheNearestEdgePixel)
{
    // Every pixel tells where it is: red = x, green = y.
    QImage where(200, 200, QImage::Format_RGB32);
    // Coordinates up to 199 fit in a colour byte. A 32-bit format lets each scan line be written
    // as an array of QRgb.
    for (int y = 0; y < where.height(); ++y)
        for (int x = 0; x < where.width(); ++x)
            reinterpret_cast<QRgb*>(where.scanLine(y))[x] = ToRgb32(RGB(x, y, 7));
    ASSERT_TRUE(pc().Replace("Open", where));
    const QImage picture = pc().Image().copy();
    // Positions are divided by 15, cut to a whole pixel and held to 0 to 199: 1507 gives 100, 2999
    // gives 199, and 3500 gives 233, held to 199.
    struct Case {
        float x, y;
        int px, py;
    } cases[] = {{-200, 150, 0, 10},   {3500, 150, 199, 10},  {150, -200, 10, 0},
                 {150, 3500, 10, 199}, {-200, -200, 0, 0},    {3500, 3500, 199, 199},
                 {2985, 2985, 199, 199}, {2999, 14, 199, 0},  {1507, 752, 100, 50},
                 {-0.5f, 3000, 0, 199}};
    use(Picker);
    press(1, 450, 450);
    for (const Case& c : cases) {
        setSwatches(Red, Blue);
        move(1, c.x, c.y);
        EXPECT_EQ(primary(), RGB(c.px, c.py, 7)) << "left at " << c.x << ", " << c.y;
        EXPECT_EQ(secondary(), Blue);
        // Both swatches go back to known colours, or the primary would still hold the left
        // button's pick and the check that it is untouched would fail.
        setSwatches(Red, Blue);
        move(2, c.x, c.y);
        EXPECT_EQ(secondary(), RGB(c.px, c.py, 7)) << "right at " << c.x << ", " << c.y;
        EXPECT_EQ(primary(), Red);
    }
    EXPECT_EQ(pc().Image(), picture);
    EXPECT_EQ(pc().CurrentX(), 450);
    EXPECT_EQ(pc().CurrentY(), 450);
}

TEST_F(DrawingTools, EraserPaintsASquareInTheOtherColour)
{
    // Colours unlike the red and blue of the other tests; the left button must now paint white and
    // the right one black.
    setSwatches(Black, White);
    struct Case {
        int size, button;
        float x, y;
        ColorValue color;
        // Every pixel the square touches, even in part. For 1472.5 to 1547.5 that is 98.2 to 103.2
        // in pixels, so 98 to 103.
        Pixels square;
    } cases[] = {
        {1, 1, 1500, 1500, White, RectPixels(99, 99, 100, 100)},  // 1492.5 to 1507.5
        {1, 2, 1507, 1507, Black, RectPixels(99, 99, 100, 100)},  // 1499.5 to 1514.5
        {5, 1, 1500, 1500, White, RectPixels(97, 97, 102, 102)},  // 1462.5 to 1537.5
        {5, 2, 1510, 1495, Black, RectPixels(98, 97, 103, 102)},  // 1472.5 to 1547.5
        {5, 1, 0, 0, White, RectPixels(0, 0, 2, 2)},              // clipped at the corner
        {5, 2, 3000, 2990, Black, RectPixels(197, 196, 199, 199)}, // and at the far corner
    };
    for (const Case& c : cases) {
        pc().setBackColor(Grey);
        use(Eraser, c.size);
        move(c.button, c.x, c.y);
        EXPECT_EQ(PixelsOf(pc(), c.color), c.square)
            << "size " << c.size << ", button " << c.button << " at " << c.x << ", " << c.y;
        // The canvas has 200 x 200 pixels, and all outside the square must still be grey: 39996 of
        // them for the 2 x 2 square.
        EXPECT_EQ(PixelsOf(pc(), Grey).size(), 40000 - c.square.size());
        // The pen ends at the square's lower right corner, half a side from the mouse, and is not
        // held to the canvas: size 5 at 3000 leaves it at 3037.5.
        EXPECT_FLOAT_EQ(pc().CurrentX(), c.x + 7.5f * c.size);
        EXPECT_FLOAT_EQ(pc().CurrentY(), c.y + 7.5f * c.size);
    }
}

// The spray through the window, in the colour of the button, on its grid
// (the grid and its odds: tests/tools).
TEST_F(DrawingTools, SprayPaintsItsGridInTheColourOfTheButton)
{
    use(Spray, 5);
    move(2, 1500, 1500);
    // Which grid points get paint is chance, so the test can only bound the area, here the same
    // square as an eraser of size 5 would fill.
    EXPECT_TRUE(within(PixelsOf(pc(), Blue), RectPixels(97, 97, 102, 102)));
    EXPECT_EQ(PixelsOf(pc(), Red).size(), 0u);
    // The two counts add up to the whole canvas, so no third colour has crept in.
    EXPECT_EQ(PixelsOf(pc(), Blue).size() + PixelsOf(pc(), Grey).size(), 40000u);
}

TEST_F(DrawingTools, StrokesOffTheCanvasAreClipped)
{
    use(Pencil);
    press(1, 1500, 1500);
    // The line is clipped but the pen is not: it stays 2000 pixels left of the canvas, where the
    // next segment starts.
    move(1, -30000, 1500);
    EXPECT_EQ(PixelsOf(pc(), Red), RectPixels(0, 100, 100, 100));
    move(2, -30000, 90000); // straight down, 2000 pixels left of the canvas
    move(2, 1e9f, -1e9f);   // far off at both ends, passing wide of the canvas
    EXPECT_TRUE(PixelsOf(pc(), Blue).empty());

    // A disc centred 100 pixels up and left of the corner: what lands is the
    // corner of the same disc drawn 400 pixels further in on a larger canvas.
    pc().setBackColor(Grey);
    use(Brush, 200);
    move(1, -1500, -1500);
    // Large enough for the whole disc: centred near (300, 300) with radii up to 199, it spans 101
    // to 500, so no edge clips the model.
    Picture larger(600, 600);
    larger.setBackColor(Grey);
    BrushTool(larger, -1500 + 400 * 15, -1500 + 400 * 15, Red, 200);
    Pixels corner;
    for (const auto& [x, y] : PixelsOf(larger, Red))
        if (x >= 400 && y >= 400)
            corner.insert({x - 400, y - 400});
    // Guards the comparison below, which two empty sets would also pass.
    ASSERT_GT(corner.size(), 3000u); // some 3300 pixels of the disc lie on the canvas
    EXPECT_EQ(PixelsOf(pc(), Red), corner);

    // A brush and a spray wholly off the canvas draw nothing on it.
    move(1, 45000, 45000);
    use(Spray, 200);
    move(1, 45000, -45000);
    EXPECT_EQ(PixelsOf(pc(), Red), corner);

    // A box from far off one corner to far off the other covers the canvas.
    use(FilledBoxChain);
    // No press comes first, so the box starts at the pen the spray left beyond the top right
    // corner and ends beyond the bottom left.
    move(1, -1e9f, 1e9f);
    EXPECT_EQ(PixelsOf(pc(), Red), RectPixels(0, 0, 199, 199));
}

// Only what a move changed is repainted.
TEST_F(DrawingTools, RepaintCoversOnlyTheChange)
{
    ASSERT_TRUE(pc().Resize("Size", QSize(600, 600)));
    // The window fitted to the larger picture, which shows more of it.
    ASSERT_TRUE(QTest::qWaitFor([] { return !Window<Form1>().Timer1->isActive(); }));
    Canvas& view = *Window<Form1>().Pc;
    Paints painted(&view);
    // Whatever waits to be painted painted now, and forgotten.
    const auto shown = [&] {
        QCoreApplication::sendPostedEvents();
        view.repaint();
        painted.reset();
    };
    struct Case {
        int tool, size;
        QRect reach; // where the tool may draw at (4500, 4500) from a pen at (4200, 4200)
    } cases[] = {{Brush, 10, QRect(QPoint(291, 291), QPoint(310, 310))},
                 {Eraser, 10, QRect(QPoint(295, 295), QPoint(305, 305))},
                 {Spray, 10, QRect(QPoint(295, 295), QPoint(305, 305))},
                 {Pencil, 10, QRect(QPoint(280, 280), QPoint(300, 300))}};
    for (const Case& c : cases) {
        pc().setBackColor(Grey);
        use(c.tool, c.size);
        press(1, 4200, 4200);
        shown();
        move(1, 4500, 4500);
        ASSERT_TRUE(QTest::qWaitFor([&] { return painted.count > 0; })) << "tool " << c.tool;
        EXPECT_TRUE(c.reach.contains(painted.region.boundingRect()))
            << "tool " << c.tool << ": " << painted.region.boundingRect().x() << ", " << painted.region.boundingRect().y()
            << " " << painted.region.boundingRect().width() << " x " << painted.region.boundingRect().height();
        for (const auto& [x, y] : PixelsOf(pc(), Red))
            EXPECT_TRUE(painted.region.contains(QPoint(x, y))) << "tool " << c.tool << " at " << x << ", " << y;
    }
}

// The canvas's own mouse events reach the tools.
TEST_F(DrawingTools, MouseEventsOnTheCanvasDraw)
{
    // Positions here are widget pixels, not units of 15. A move names no button of its own; what
    // is held comes in the separate set of buttons.
    auto send = [](QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held) {
        Canvas* view = Window<Form1>().Pc;
        QMouseEvent event(type, at, view->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(view, &event);
    };
    use(Pencil);
    send(QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton);
    send(QEvent::MouseMove, QPointF(40, 10), Qt::NoButton, Qt::LeftButton);
    send(QEvent::MouseButtonRelease, QPointF(40, 10), Qt::LeftButton, Qt::NoButton);
    // With nothing held this must not draw, or a line from (40, 10) down to (40, 50) would show up
    // in the check.
    send(QEvent::MouseMove, QPointF(40, 50), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(PixelsOf(pc(), Red), RectPixels(10, 10, 40, 10));
}

} // namespace
