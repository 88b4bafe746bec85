#pragma once
// Windows icons, once the file is known to hold all its images: an image held as
// PNG data by the program's own PNG decoder, the others by Qt.

#include <QByteArray>
#include <QImage>
#include <QString>

// The icon's largest image as an opaque RGB32 picture, or a null one and why not.
QImage DecodeIcon(const QByteArray& data, QString* why);
