#pragma once
// Windows icons, decoded by Qt once the file is known to hold all its images.

#include <QByteArray>
#include <QImage>
#include <QString>

// The icon's largest image as an opaque RGB32 picture, or a null one and why not.
QImage DecodeIcon(const QByteArray& data, QString* why);
