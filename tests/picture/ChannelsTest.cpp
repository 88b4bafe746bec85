// The channel helpers, rounding and packing that all colour arithmetic goes through.

#include "core/picture/ColorValue.h"

#include <gtest/gtest.h>

namespace {

// Checks the colour helpers against tables of worked values. A ColorValue keeps red in its lowest
// byte, green in the next and blue above them, while an image word has red highest and blue lowest
// under an opaque alpha byte. The tables lean on the edges: negative values, exact halves and
// channels above 255.
TEST(Channels, HelpersTakeAnyIntegerApart)
{
    struct Case {
        ColorValue v;
        double red, green, blue;
    } cases[] = {
        {18 * 65536 + 52 * 256 + 86, 86, 52, 18},
        {0, 0, 0, 0},
        {16777215, 255, 255, 255},
        {65536, 0, 0, 1},
        {255, 255, 0, 0},
        {256, 0, 1, 0},
        {-1, 255, 255, 0}, // what Point answers outside the picture
        {-2, 254, 255, 0},
        {-65536, 0, 0, 0},
        {16777215 + 1, 0, 0, 256}, // nothing caps blue from above
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RedOf(c.v), c.red) << c.v;
        EXPECT_EQ(GreenOf(c.v), c.green) << c.v;
        EXPECT_EQ(BlueOf(c.v), c.blue) << c.v;
    }
}

TEST(Channels, HalvesRoundToTheEvenNeighbour)
{
    // An exact half goes to the even side, so 2.5 gives 2 but 3.5 gives 4. 455 comes through
    // unchanged, as rounding does not cap; RGB does that.
    struct Case {
        double value;
        int rounded;
    } cases[] = {{2.5, 2},   {3.5, 4},     {85.5, 86},  {84.5, 84},      {0.5, 0},
                 {1.5, 2},   {127.5, 128}, {254.5, 254}, {2.0 / 3, 1},   {85.0 / 3, 28},
                 {2.49, 2},  {2.51, 3},    {0, 0},       {455, 455}};
    for (const Case& c : cases)
        EXPECT_EQ(RoundHalfEven(c.value), c.rounded) << c.value;
}

TEST(Channels, PackingCountsChannelsAbove255As255)
{
    // Without the cap a channel would spill into the next: green 455 is 455 * 256 = 116480, which
    // reads back as green 199 and blue 1.
    struct Case {
        int r, g, b;
        ColorValue packed;
    } cases[] = {
        {86, 52, 18, 18 * 65536 + 52 * 256 + 86},
        {0, 0, 0, 0},
        {255, 255, 255, 16777215},
        {300, 0, 0, 255},
        {256, 0, 0, 255},
        {0, 455, 0, 255 * 256},
        {0, 0, 256, 255 * 65536},
        {455, 455, 455, 16777215},
        {255, 85, 85, 85 * 65536 + 85 * 256 + 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RGB(c.r, c.g, c.b), c.packed) << c.r << ", " << c.g << ", " << c.b;
}

// The backing image holds 0xffRRGGBB; negative values keep their low 24 bits.
TEST(Channels, ImageWordsCarryTheColourValue)
{
    struct Case {
        ColorValue v;
        QRgb word;
    } cases[] = {
        {RGB(0x12, 0x34, 0x56), 0xff123456u},
        {0, 0xff000000u},
        {16777215, 0xffffffffu},
        {-16777215, 0xff010000u}, // white negated paints (1, 0, 0)
        {-255, 0xff01ffffu},      // pure red negated paints (1, 255, 255)
        {-1, 0xffffffffu},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToRgb32(c.v), c.word) << c.v;
        // The way back gives the low 24 bits and not the sign, so -1 returns as 16777215.
        EXPECT_EQ(FromRgb32(c.word), c.v & 0xffffff) << c.v;
    }
}

} // namespace
