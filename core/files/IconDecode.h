#pragma once
// Windows icons: of the images an icon holds, the one a user wants, held as
// PNG data or as a bitmap and decoded by the program's own decoder of each.

#include "core/files/FileBytes.h"

#include <QImage>
#include <QString>

class BandPool;

// The icon's largest image, of several alike the deepest, of several alike the
// first, as an opaque RGB32 picture, or a null one and why not.
QImage DecodeIcon(const FileBytes& file, BandPool& pool, QString* why);
