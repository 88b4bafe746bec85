#pragma once
// The program measures everything in twips and assumes 15 of them to a pixel.

#include <QRect>

constexpr int TwipsPerPixel = 15;

// A twip coordinate t lies in pixel floor(t / 15), for reading and writing alike.
// Far-off and non-finite values land far outside any picture instead of overflowing.
inline int TwipToPixel(float t)
{
    const double q = static_cast<double>(t) / TwipsPerPixel;
    if (!(q > -(1 << 30)))
        return -(1 << 30);
    if (q > (1 << 30))
        return 1 << 30;
    // floor without a library call: truncate, then step down for negative fractions
    const int i = static_cast<int>(q);
    return i > q ? i - 1 : i;
}
