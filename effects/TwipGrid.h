#pragma once
// The whole-image walk visits pixel k at the twip coordinate 15k + 1. A shifted
// position is that coordinate plus a shift in double precision, handed to the
// canvas as a single-precision float and mapped to a pixel like every canvas
// read and write, so the effects land exactly where Point and PSet would.

#include "canvas/Twips.h"

inline double GridTwips(int pixel)
{
    return double(TwipsPerPixel) * pixel + 1;
}

inline int ShiftedPixel(int pixel, double shiftTwips)
{
    return TwipToPixel(static_cast<float>(GridTwips(pixel) + shiftTwips));
}

// Whether a pixel index lies inside a side of n pixels.
inline bool Inside(int pixel, int n)
{
    return unsigned(pixel) < unsigned(n);
}
