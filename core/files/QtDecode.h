#pragma once
// The formats Qt's own readers decode soundly once the file is known to hold all
// the picture's data: bitmaps without run-length coding, and icons.

#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes image number image (0 but in an icon) of data in Qt's format ("bmp",
// "ico") into an opaque RGB32 picture. A null picture and why on failure.
QImage DecodeWithQt(const QByteArray& data, const char* format, int image, QString* why);
