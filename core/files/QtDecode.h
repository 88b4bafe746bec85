#pragma once
// The formats Qt's own readers decode soundly once the file is known to hold all
// the picture's data: bitmaps without run-length coding, and icons.

#include <QByteArray>
#include <QImage>
#include <QString>

// Decodes image number image (0 but in an icon) of data in Qt's format ("bmp",
// "ico") into an opaque RGB32 picture. A null picture and why on failure.
QImage DecodeWithQt(const QByteArray& data, const char* format, int image, QString* why);

// Lets Qt's readers, these and the one that decodes a picture pasted from
// another program, allocate a picture of the largest side at 32 bits (1 GiB);
// Qt's own limit is 128 MiB. Called once, at start-up.
void RaiseQtReadLimit();
