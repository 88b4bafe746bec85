#pragma once
// Windows bitmaps: run-length coded ones (RLE8, RLE4) decoded here, where it is
// known which pixels the runs skip and whether the runs reach their end; the
// others by Qt, once the file is known to hold all their rows.

#include <QByteArray>
#include <QImage>
#include <QString>

// An opaque RGB32 picture, or a null one and why not.
QImage DecodeBitmap(const QByteArray& data, QString* why);
