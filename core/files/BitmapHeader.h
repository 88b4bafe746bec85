#pragma once
// What a Windows bitmap's headers say, and its palette: what the decoder of
// its plain rows and the decoder of its runs share.

#include "core/files/FileBytes.h"

#include <QRgb>
#include <QString>

struct BitmapHeader {
    qint64 offset;   // where the file says the pixels start
    qint64 infoSize; // 12 for the old core header, else 40 or more
    qint64 width;
    qint64 height; // below zero where the rows go top down
    int bits;
    qint64 compression; // 0 none, 1 and 2 runs of 8 and 4 bits, 3 bit fields
    qint64 colours;     // in the palette, as stated: 0 for as many as the bits address
    quint32 masks[4];   // red, green, blue of bit fields; alpha of a header that has room for it
    qint64 infoAt;      // where the info header starts: after the file header, or at 0 in an icon

    qint64 rows() const { return height < 0 ? -height : height; }
    qint64 paletteAt() const { return infoAt + infoSize; }
    // The palette's colours: as stated, or as many as the bits address.
    qint64 paletteColours() const { return colours ? colours : qint64(1) << qMin(bits, 32); }
};

// Reads the headers, and the bit fields of a bitmap that has them; why not,
// where the file is cut short or its header is of no kind this program reads.
// A bitmap file starts with its file header, whose 14 bytes say where the pixels
// are; a bitmap inside an icon starts with its info header, its palette and
// pixels right after it.
inline constexpr qint64 BitmapFileHeaderBytes = 14;
QString ReadBitmapHeader(const FileBytes& file, BitmapHeader* header, qint64 infoAt = BitmapFileHeaderBytes);

// Reads the palette, as long as it holds at most most colours; why not. Indices
// past its end name opaque black, but for the second of a 1-bit bitmap, white.
QString ReadPalette(const FileBytes& file, const BitmapHeader& header, qint64 most, QRgb (&palette)[256]);
