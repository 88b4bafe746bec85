#include "core/effects/Stamp.h"

#include "core/effects/TwipGrid.h"
#include "core/picture/ColorValue.h"

#include <vector>

void Stamp(QImage& canvas, const QImage& stamp)
{
    const QImage picture = stamp.convertToFormat(QImage::Format_RGB32);
    const int w = canvas.width(), h = canvas.height();
    // canvas Width / 2 - stamp Width / 2, in twips: 7.5 twips per pixel of difference.
    const double ox = TwipsPerPixel * (w - picture.width()) / 2.0;
    const double oy = TwipsPerPixel * (h - picture.height()) / 2.0;
    std::vector<int> toX(picture.width());
    for (int k = 0; k < picture.width(); ++k)
        toX[k] = ShiftedPixel(k, ox);
    // Every stamp pixel lands on a canvas pixel of its own and reads only that
    // one, so going row by row gives what the column-by-column walk gives.
    for (int j = 0; j < picture.height(); ++j) {
        const int y = ShiftedPixel(j, oy);
        if (!Inside(y, h))
            continue; // reads -1 there, and the write is dropped
        const QRgb* from = reinterpret_cast<const QRgb*>(picture.constScanLine(j));
        QRgb* to = reinterpret_cast<QRgb*>(canvas.scanLine(y));
        for (int k = 0; k < picture.width(); ++k) {
            const int x = toX[k];
            if (!Inside(x, w))
                continue;
            const ColorValue s = FromRgb32(from[k]);
            const double light = (RedOf(s) + GreenOf(s) + BlueOf(s)) / 5;
            const ColorValue d = FromRgb32(to[x]);
            to[x] = ToRgb32(RGB(RoundHalfEven(RedOf(d) + light), RoundHalfEven(GreenOf(d) + light),
                                RoundHalfEven(BlueOf(d) + light)));
        }
    }
}
