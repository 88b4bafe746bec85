#pragma once
// PNG through libpng, at 8 bits a channel whatever the file's depth, so a 16-bit
// picture takes no more memory than any other.

#include "core/files/FileBytes.h"

#include <QImage>
#include <QString>

class BandPool;

// The bytes every PNG file starts with.
inline constexpr QByteArrayView PngSignature("\x89PNG\r\n\x1a\n");

// An opaque RGB32 picture, what shows through becoming white, or a null one and
// why not. The file is read as the decoding goes.
QImage DecodePng(const FileBytes& file, BandPool& pool, QString* why);
