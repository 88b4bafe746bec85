#include "core/effects/Stamp.h"

#include "core/effects/TwipGrid.h"
#include "core/picture/ColorValue.h"

#include <vector>

// canvas Width / 2 - stamp Width / 2, in twips: 7.5 twips per pixel of difference.
static double offset(int canvas, int stamp)
{
    return TwipsPerPixel * (canvas - stamp) / 2.0;
}

QRect StampArea(QSize canvas, QSize stamp)
{
    const double ox = offset(canvas.width(), stamp.width());
    const double oy = offset(canvas.height(), stamp.height());
    return QRect(QPoint(ShiftedPixel(0, ox), ShiftedPixel(0, oy)),
                 QPoint(ShiftedPixel(stamp.width() - 1, ox), ShiftedPixel(stamp.height() - 1, oy)));
}

void Stamp(QImage& canvas, const QImage& stamp)
{
    const QImage picture = stamp.convertToFormat(QImage::Format_RGB32);
    const int w = canvas.width(), h = canvas.height();
    const double ox = offset(w, picture.width());
    const double oy = offset(h, picture.height());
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
