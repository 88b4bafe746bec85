/*
 * Turns text into points: RenderText paints it on a fresh surface, and InkPixels reads such a
 * surface back, row by row from the top.
 */
#include "core/text/TextStamp.h"

#include "core/picture/ColorValue.h"
#include "core/picture/Twips.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

QImage RenderText(const QString& text, int pointSize, QSize surfacePixels)
{
    QImage surface(surfacePixels, QImage::Format_RGB32);
    // 15 twips to the pixel is 96 pixels to the inch, whatever the screen says.
    const int dotsPerMeter = qRound(1440.0 / TwipsPerPixel / 0.0254);
    // 96 / 0.0254 rounds to 3780. Set before the font is measured or drawn, since its point size
    // becomes pixels through this resolution.
    surface.setDotsPerMeterX(dotsPerMeter);
    surface.setDotsPerMeterY(dotsPerMeter);
    surface.fill(Qt::white);

    QFont font("DejaVu Sans");
    font.setPointSize(pointSize);
    font.setStyleStrategy(QFont::NoAntialias);
    QPainter painter(&surface);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText takes the baseline, so the ascent, measured at the surface's own resolution, moves
    // the text's top to row 0.
    painter.drawText(QPoint(0, QFontMetrics(font, &surface).ascent()), text);
    return surface;
}

QList<QPoint> InkPixels(const QImage& surface, int widthTwips, int heightTwips)
{
    // The + 1 counts the pixel at 0: 30 twips give columns 0, 1 and 2.
    const int columns = std::min(widthTwips / TwipsPerPixel + 1, surface.width());
    const int rows = std::min(heightTwips / TwipsPerPixel + 1, surface.height());
    QList<QPoint> ink;
    for (int y = 0; y < rows; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(surface.constScanLine(y));
        for (int x = 0; x < columns; ++x)
            if (FromRgb32(row[x]) == 0)
                ink.append(QPoint(x, y));
    }
    return ink;
}
