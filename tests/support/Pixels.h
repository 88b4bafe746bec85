#pragma once
// Pictures compared as sets of pixel positions.

#include "core/picture/Picture.h"

#include <set>
#include <utility>

using Pixels = std::set<std::pair<int, int>>;

// Every pixel of the box from (left, top) to (right, bottom), both corners included.
inline Pixels RectPixels(int left, int top, int right, int bottom)
{
    Pixels r;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            r.insert({x, y});
    return r;
}

// Where the canvas holds exactly this colour.
inline Pixels PixelsOf(const Picture& c, ColorValue color)
{
    Pixels found;
    for (int y = 0; y < c.Image().height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(c.Image().constScanLine(y));
        for (int x = 0; x < c.Image().width(); ++x)
            if (FromRgb32(row[x]) == color)
                found.insert({x, y});
    }
    return found;
}
