#pragma once
// The program measures everything in twips and assumes 15 of them to a pixel.

#include <QRect>
#include <QWidget>
#include <climits>
#include <cmath>

constexpr int TwipsPerPixel = 15;

// A twip coordinate t lies in pixel floor(t / 15), for reading and writing alike.
// Far-off and non-finite values land far outside any picture instead of overflowing.
inline int TwipToPixel(float t)
{
    double p = std::floor(static_cast<double>(t) / TwipsPerPixel);
    if (!(p > -(1 << 30)))
        return -(1 << 30);
    if (p > (1 << 30))
        return 1 << 30;
    return static_cast<int>(p);
}

// Lays a control out at a position and size given in twips, relative to its parent.
inline void PlaceTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel,
                   height / TwipsPerPixel);
}
