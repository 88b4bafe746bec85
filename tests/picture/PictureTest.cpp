// The picture's twip-to-pixel mapping, clipping, resizing and primitives.

#include "support/Pixels.h"

#include <gtest/gtest.h>
#include <cmath>

namespace {

// 16777215 is 2^24 - 1, all three channels at 255, while 255 fills only the low byte, which holds
// red.
constexpr ColorValue White = 16777215;
constexpr ColorValue Red = 255;

TEST(PictureMapping, TwipsFallInPixelFloorOfTwipsOverFifteen)
{
    // A position is floored, never rounded: 14.9 / 15 is 0.99 and stays in pixel 0, and 22.5 / 15
    // is 1.5 and stays in pixel 1. 2985 / 15 is 199, the last column of the 200.
    struct Case {
        float twips;
        int pixel;
    } cases[] = {{0, 0},     {1, 0},     {14.9f, 0}, {15, 1},   {16, 1},
                 {29.99f, 1}, {30, 2},   {7.5f, 0},  {22.5f, 1}, {2985, 199}};
    for (const Case& c : cases) {
        // A new canvas for each case, since the exact comparison below would also find the red
        // pixels of earlier cases.
        Picture canvas(200, 1);
        canvas.PSet(c.twips, 0, Red);
        EXPECT_EQ(PixelsOf(canvas, Red), (Pixels{{c.pixel, 0}}))
            << "at " << c.twips << " twips";
        EXPECT_EQ(canvas.Point(c.twips, 0), Red);
    }
}

TEST(PictureMapping, OutsideReadsMinusOneAndWritesNothing)
{
    Picture canvas(10, 10);
    // -0.5 twips must floor to pixel -1, as cutting off the fraction would give pixel 0 and paint
    // the edge. 150 twips is pixel 10, one past the last, and 1e30 is too large for an int.
    const float outside[][2] = {{-0.5f, 0}, {0, -1}, {150, 0}, {0, 150}, {1e30f, 5}, {-1e30f, 5}};
    for (auto [x, y] : outside) {
        EXPECT_EQ(canvas.Point(x, y), OutsideColor) << x << ", " << y;
        canvas.PSet(x, y, Red);
        canvas.Line(x, y, x, y, Red, Picture::LineStyle::FilledBox);
    }
    EXPECT_TRUE(PixelsOf(canvas, Red).empty());
    // 149 / 15 is 9.93, so this is still pixel 9, the far corner.
    EXPECT_EQ(canvas.Point(149, 149), White);
}

TEST(PictureColours, NegativeColourKeepsItsLow24Bits)
{
    // In two's complement -255 ends in the bytes FF FF 01, so red is 1 and green and blue are 255.
    // -White ends in 00 00 01, leaving red 1.
    struct Case {
        ColorValue written, read;
    } cases[] = {{-1, White}, {-255, RGB(1, 255, 255)}, {-White, RGB(1, 0, 0)},
                 {-(255 * 65536), RGB(0, 0, 1)}, {0, 0}};
    for (const Case& c : cases) {
        Picture canvas(1, 1);
        canvas.PSet(0, 0, c.written);
        EXPECT_EQ(canvas.Point(0, 0), c.read) << c.written;
        EXPECT_EQ(qAlpha(canvas.Image().pixel(0, 0)), 255);
    }
}

TEST(PictureSize, ResizingKeepsThePixelsThatFitAndFillsNewAreaInBackColor)
{
    Picture canvas(4, 3);
    canvas.setBackColor(RGB(0, 0, 200));
    canvas.PSet(0, 0, Red);
    canvas.PSet(45, 30, RGB(0, 99, 0)); // pixel (3, 2), the far corner
    // Narrower and taller at once, so a single call both cuts columns and adds rows.
    ASSERT_TRUE(canvas.Resize("Size", QSize(2, 5)));
    EXPECT_EQ(canvas.Width(), 30);
    EXPECT_EQ(canvas.Height(), 75);
    EXPECT_EQ(canvas.size(), QSize(2, 5));
    EXPECT_EQ(canvas.Point(0, 0), Red);
    EXPECT_EQ(canvas.Point(15, 45), RGB(0, 0, 200)); // new rows
    ASSERT_TRUE(canvas.Resize("Size", QSize(4, 5)));
    EXPECT_EQ(canvas.Point(45, 30), RGB(0, 0, 200)); // the cut-off corner does not come back

    // The image's pixels are never set, so only its size and the conversion of its format can be
    // checked.
    ASSERT_TRUE(canvas.Replace("Open", QImage(7, 9, QImage::Format_ARGB32)));
    EXPECT_EQ(canvas.Width(), 105);
    EXPECT_EQ(canvas.Height(), 135);
    EXPECT_EQ(canvas.Image().format(), QImage::Format_RGB32);
}

TEST(PictureLine, BoxCornersGiveTheSameBoxInEitherOrder)
{
    const float a[] = {16, 31}, b[] = {76, 121}; // pixels (1, 2) and (5, 8)
    for (auto style : {Picture::LineStyle::Box, Picture::LineStyle::FilledBox}) {
        Picture forward(10, 10), backward(10, 10), crossed(10, 10);
        forward.Line(a[0], a[1], b[0], b[1], Red, style);
        backward.Line(b[0], b[1], a[0], a[1], Red, style);
        crossed.Line(a[0], b[1], b[0], a[1], Red, style);
        const auto pixels = PixelsOf(forward, Red);
        EXPECT_EQ(pixels, PixelsOf(backward, Red));
        EXPECT_EQ(pixels, PixelsOf(crossed, Red));
        // The box is 5 columns by 7 rows. Its outline is 10 + 14 less the 4 corners counted twice,
        // 20 pixels; filled it is 35.
        const size_t expected = style == Picture::LineStyle::Box ? 2 * 5 + 2 * 7 - 4 : 5 * 7;
        EXPECT_EQ(pixels.size(), expected);
        EXPECT_TRUE(pixels.count({1, 2}) && pixels.count({5, 8}) && pixels.count({5, 2}));
        // The pen keeps the twips it was given, 16 and 31, not the pixel's own edge at 15 and 30.
        EXPECT_EQ(backward.CurrentX(), a[0]);
        EXPECT_EQ(backward.CurrentY(), a[1]);
    }
}

TEST(PictureLine, PlainLineJoinsBothEndsAndLeavesThePenAtTheEnd)
{
    Picture canvas(50, 50);
    canvas.Line(150, 150, 600, 150, Red);
    canvas.Line(600, 150, 600, 450, Red);
    Pixels expected;
    for (int x = 10; x <= 40; ++x)
        expected.insert({x, 10});
    for (int y = 10; y <= 30; ++y)
        expected.insert({40, y});
    EXPECT_EQ(PixelsOf(canvas, Red), expected);
    EXPECT_EQ(canvas.CurrentX(), 600);
    EXPECT_EQ(canvas.CurrentY(), 450);

    // A diagonal is 8-connected: one pixel per column.
    Picture diagonal(20, 20);
    // 285 / 15 is 19 and 135 / 15 is 9, so the line crosses 20 columns but only 10 rows.
    diagonal.Line(0, 0, 285, 135, Red);
    const auto pixels = PixelsOf(diagonal, Red);
    EXPECT_EQ(pixels.size(), 20u);
    EXPECT_TRUE(pixels.count({0, 0}) && pixels.count({19, 9}));
}

TEST(PictureLine, LinesOffTheCanvasAreClipped)
{
    Picture canvas(10, 10);
    canvas.Line(-3000, 75, 3000, 75, Red);
    // The box's corners fall at pixels -20 and 200, so all four sides miss the canvas and the
    // count stays at the 10 pixels of the line above.
    canvas.Line(-300, -300, 3000, 3000, Red, Picture::LineStyle::Box);
    const auto pixels = PixelsOf(canvas, Red);
    EXPECT_EQ(pixels.size(), 10u);
    EXPECT_TRUE(pixels.count({0, 5}) && pixels.count({9, 5}));
}

TEST(PictureCircle, RadiusUnderOnePixelSetsTheCentre)
{
    Picture canvas(5, 5);
    canvas.Circle(31, 31, 1, Red);
    EXPECT_EQ(PixelsOf(canvas, Red), (Pixels{{2, 2}}));
}

TEST(PictureCircle, OutlineLiesOnItsRadius)
{
    for (int radius : {1, 2, 5, 17, 60}) {
        Picture canvas(200, 200);
        // The extra twip keeps the centre just inside pixel 100 and the radius just over a whole
        // number of pixels, clear of rounding at the boundary.
        canvas.Circle(100 * 15 + 1, 100 * 15 + 1, radius * 15 + 1.0f, Red);
        const auto pixels = PixelsOf(canvas, Red);
        // Both start beyond any column of the canvas, so a circle that draws nothing fails the
        // checks of its extremes.
        int minX = 1000, maxX = -1;
        for (auto [x, y] : pixels) {
            const double d = std::hypot(x - 100, y - 100);
            EXPECT_NEAR(d, radius, 0.75) << "radius " << radius << " at " << x << ", " << y;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        }
        EXPECT_EQ(minX, 100 - radius);
        EXPECT_EQ(maxX, 100 + radius);
        EXPECT_TRUE(pixels.count({100, 100 - radius}) && pixels.count({100, 100 + radius}));
    }
}

TEST(PictureCircle, CirclesAcrossTheEdgesAreClipped)
{
    Picture canvas(10, 10);
    canvas.Circle(0, 0, 75, Red);
    // The centre is pixel (10, 10), just off the canvas, and the radius is 200 pixels, so the
    // outline passes far outside it.
    canvas.Circle(150, 150, 3000, Red);
    const auto pixels = PixelsOf(canvas, Red);
    EXPECT_TRUE(pixels.count({5, 0}) && pixels.count({0, 5}));
}

TEST(PictureColours, BackColorRepaintsTheWholeBox)
{
    Picture canvas(3, 3);
    canvas.PSet(0, 0, Red);
    canvas.setBackColor(RGB(10, 20, 30));
    EXPECT_EQ(canvas.BackColor(), RGB(10, 20, 30));
    EXPECT_EQ(PixelsOf(canvas, RGB(10, 20, 30)).size(), 9u);
}

} // namespace
