#pragma once
// "Le Solei" and "Circle": lays a grey stamp picture over the middle of the
// canvas, lifting every channel under it by 3/5 of the stamp's grey level.

#include <QImage>

// canvas is Format_RGB32. The stamp is centred with the half pixel an odd
// difference in size gives; what falls outside the canvas is dropped.
void Stamp(QImage& canvas, const QImage& stamp);

// The canvas pixels a stamp of that size lands on, which may reach past the canvas.
QRect StampArea(QSize canvas, QSize stamp);
