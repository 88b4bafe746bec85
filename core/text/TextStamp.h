#pragma once
// The text dialog's stamp: one line of text rendered black on a white
// surface, and the surface pixels that read exactly black.

#include <QImage>
#include <QList>
#include <QPoint>
#include <QString>

// The text's top-left corner at the surface's (0, 0), in DejaVu Sans at the size
// in points, without smoothing so every glyph pixel is pure black. The surface
// has 15 twips to the pixel, like every other surface of the program.
QImage RenderText(const QString& text, int pointSize, QSize surfacePixels);

// Scans X = 0, 15, ... to widthTwips and Y = 0, 15, ... to heightTwips (both
// ends included) and answers the surface pixels there that are exactly black.
// Points beyond the surface are skipped.
QList<QPoint> InkPixels(const QImage& surface, int widthTwips, int heightTwips);
