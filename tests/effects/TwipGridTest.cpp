// The walks' shifted positions land on the pixel the canvas maps them to.

#include "core/effects/TwipGrid.h"
#include "core/picture/Twips.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

TEST(ShiftedPixel, AgreesWithTheCanvasMapping)
{
    struct Case {
        int pixel;
        double shift;
    } cases[] = {
        {0, 0},       {0, -1},         {0, -1.0000001}, {0, -16},       {0, -200},   {3, 14},
        {3, 13.9999}, {3, 14.0000001}, {3, -46},        {3, -45.99999}, {4095, 200}, {4095, -200},
        {16383, 14},  {16383, 13.9999999999}, {0, 1e30}, {0, -1e30},    {0, NAN},    {2, INFINITY},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShiftedPixel(c.pixel, c.shift),
                  TwipToPixel(float(double(TwipsPerPixel) * c.pixel + 1 + c.shift)))
            << c.pixel << " + " << c.shift;

    std::mt19937 random(5);
    std::uniform_int_distribution<int> pixel(0, 16383);
    std::uniform_real_distribution<double> shift(-200, 200);
    for (int i = 0; i < 200000; ++i) {
        const int p = pixel(random);
        // Every other one a whole number of twips off by a hair, where a sum
        // rounded to float can cross a pixel boundary.
        const double hairs[] = {0, 1.0 / 512, -1.0 / 512, 1e-6, -1e-6};
        const double s = i % 2 ? shift(random) : std::round(shift(random)) + hairs[i / 2 % 5];
        ASSERT_EQ(ShiftedPixel(p, s), TwipToPixel(float(double(TwipsPerPixel) * p + 1 + s)))
            << p << " + " << s;
    }
}

// Where a shift gives one offset for a whole line, every pixel of the line,
// out to the largest picture, lands where ShiftedPixel puts it.
TEST(UniformOffset, AgreesWithShiftedPixelAlongTheWholeLine)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> shift(-200, 200);
    std::vector<double> shifts = {0, -1, 14, -16, 200, -200};
    for (int i = 0; i < 400; ++i) {
        shifts.push_back(shift(random));
        // A whole number of twips off by a hair, near or just clear of a boundary.
        const double hairs[] = {1.0 / 1024, -1.0 / 1024, 1.0 / 15, -1.0 / 15, 1e-9};
        shifts.push_back(std::round(shift(random)) - 1 + hairs[i % 5]);
    }
    int uniform = 0;
    for (double s : shifts) {
        const std::optional<int> offset = UniformOffset(s);
        if (!offset)
            continue;
        ++uniform;
        for (int k = 0; k < 16384; ++k)
            ASSERT_EQ(ShiftedPixel(k, s), k + *offset) << "pixel " << k << " + " << s << " twips";
    }
    EXPECT_GT(uniform, int(shifts.size()) / 2); // the offset serves most lines
}

} // namespace
