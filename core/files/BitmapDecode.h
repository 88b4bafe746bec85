#pragma once
// Windows bitmaps: rows of palette indices, of 16, 24 or 32 bits a pixel with
// or without bit fields, or runs. Plain rows go from the file straight into the
// picture's own memory, band by band on the pool's threads; each channel of
// fewer than 8 bits is widened by repeating its high bits, so its full scale
// is 255. An alpha channel shows the picture over white, unless it is 0 at
// every pixel: then it counts as unused.

#include "core/files/FileBytes.h"

#include <QImage>
#include <QString>

class BandPool;

// An opaque RGB32 picture, or a null one and why not.
QImage DecodeBitmap(const FileBytes& file, BandPool& pool, QString* why);

// The same for an image of an icon held as a bitmap: the info header first, a
// height of twice the picture's, 32 bits a pixel with alpha, and after the
// rows the mask, 1 where the picture shows through (white), which only a
// picture without alpha needs. Run-length coding is refused.
QImage DecodeIconBitmap(const FileBytes& image, BandPool& pool, QString* why);
