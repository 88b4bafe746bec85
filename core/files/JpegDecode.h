#pragma once
// JPEG through libjpeg, which reports data that is missing or damaged: Qt's
// reader hides those warnings and fills what is missing with grey.

#include <QByteArray>
#include <QImage>
#include <QString>

// An opaque RGB32 picture turned upright as its Exif orientation says, or a
// null one and why not.
QImage DecodeJpeg(const QByteArray& data, QString* why);
