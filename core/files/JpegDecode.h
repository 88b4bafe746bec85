#pragma once
// JPEG through libjpeg, which reports data that is missing or damaged: Qt's
// reader hides those warnings and fills what is missing with grey.

#include "core/files/FileBytes.h"

#include <QImage>
#include <QString>

class BandPool;

// An opaque RGB32 picture turned upright as its Exif orientation says, or a
// null one and why not. The file is read as the decoding goes.
QImage DecodeJpeg(const FileBytes& file, BandPool& pool, QString* why);
