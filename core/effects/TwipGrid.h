#pragma once
// The whole-image walk visits pixel k at the twip coordinate 15k + 1. A shifted
// position is that coordinate plus a shift in double precision, handed to the
// canvas as a single-precision float and mapped to a pixel like every canvas
// read and write, so the effects land exactly where Point and PSet would.

#include "core/picture/Twips.h"

#include <cmath>
#include <optional>

inline double GridTwips(int pixel)
{
    return double(TwipsPerPixel) * pixel + 1;
}

inline int ShiftedPixel(int pixel, double shiftTwips)
{
    const float t = static_cast<float>(GridTwips(pixel) + shiftTwips);
    // The walks call this for every pixel, so ordinary positions skip the
    // division: floor(t / 15) is floor(floor(t) / 15), multiples of 15 being
    // whole numbers, and a whole number divides by 15 with a multiply.
    constexpr float Near = 1 << 24;
    if (!(t > -Near && t < Near))
        return TwipToPixel(t);
    int whole = static_cast<int>(t);
    whole -= static_cast<float>(whole) > t;
    // Shifted up by a multiple of 15 so that the division rounds down.
    constexpr int Lift = TwipsPerPixel << 24;
    return int(unsigned(whole + Lift) / unsigned(TwipsPerPixel)) - (1 << 24);
}

// Whether a pixel index lies inside a side of n pixels.
inline bool Inside(int pixel, int n)
{
    return unsigned(pixel) < unsigned(n);
}

// The one pixel offset a twip shift gives every grid point of a line: pixel k
// lands on k + offset for every k, as ShiftedPixel has it, where 15k + 1 +
// shift lies well clear of a pixel boundary. Within the float rounding of one
// (1/128 twip below 2^18 twips, the far edge of the largest picture) the pixels
// may differ, and there is no such offset.
inline std::optional<int> UniformOffset(double shiftTwips)
{
    const double pixels = (1 + shiftTwips) / TwipsPerPixel;
    const double whole = std::floor(pixels);
    const double past = (pixels - whole) * TwipsPerPixel; // twips past the boundary, 0 to 15
    constexpr double Clear = 1.0 / 16;
    if (!(past > Clear && past < TwipsPerPixel - Clear) || std::abs(whole) > 1 << 20)
        return std::nullopt;
    return int(whole);
}
