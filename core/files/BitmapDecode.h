#pragma once
// Windows bitmaps: rows of palette indices, of 16, 24 or 32 bits a pixel with
// or without bit fields, or runs. Plain rows go from the file straight into the
// picture's own memory, band by band on the pool's threads; each channel of
// fewer than 8 bits is widened by repeating its high bits, so its full scale
// is 255.

#include "core/files/FileBytes.h"

#include <QImage>
#include <QString>

class BandPool;

// An opaque RGB32 picture, or a null one and why not.
QImage DecodeBitmap(const FileBytes& file, BandPool& pool, QString* why);
