/*
 * Turns the first 70 bytes of a bitmap into a BitmapHeader, and its colour table into 256 opaque
 * colours. ReadBitmapHeader has to come first, since ReadPalette takes the table's place, entry
 * size and length from its result. Both give an empty text on success.
 */
#include "core/files/BitmapHeader.h"

#include "core/files/Decoding.h"

#include <QtEndian>

static quint32 le32(const uchar* at)
{
    return qFromLittleEndian<quint32>(at);
}

static quint16 le16(const uchar* at)
{
    return qFromLittleEndian<quint16>(at);
}

QString ReadBitmapHeader(const FileBytes& file, BitmapHeader* h)
{
    // The file header, then the info header as far as its alpha mask.
    uchar d[70];
    qint64 got = 0;
    // Asking for got lets a file shorter than 70 bytes through; the checks below decide how many
    // bytes its kind of header needs.
    if (QString why = file.read(reinterpret_cast<char*>(d), sizeof d, 0, &got); !why.isEmpty())
        return why;
    if (got < 26)
        return CutShortReason;
    const qint64 offset = le32(d + 10), infoSize = le32(d + 14);
    if (infoSize == 12) { // sizes of 16 bits, no compression, no bit fields
        *h = {offset, infoSize, qint16(le16(d + 18)), qint16(le16(d + 20)), le16(d + 24), 0, 0, {}};
        return {};
    }
    if (infoSize < 40)
        return Damaged(QString("a bitmap header of %1 bytes").arg(infoSize));
    if (got < 54)
        return CutShortReason;
    *h = {offset, infoSize, qint32(le32(d + 18)), qint32(le32(d + 22)), le16(d + 28), le32(d + 30), le32(d + 46), {}};
    // After a 40-byte header, or inside a longer one, which from 56 bytes on has an alpha mask too.
    const bool alpha = infoSize >= 56;
    if (got < (alpha ? 70 : h->compression == 3 ? 66 : 54))
        return CutShortReason;
    // Compression 3 after a 40-byte header reads masks 0 to 2; a longer header without bit fields
    // gives only mask 3, from byte 66. Masks not read stay zero.
    for (int i = h->compression == 3 ? 0 : 3; i < (alpha ? 4 : 3); ++i)
        h->masks[i] = le32(d + 54 + 4 * i);
    return {};
}

QString ReadPalette(const FileBytes& file, const BitmapHeader& h, qint64 most, QRgb (&palette)[256])
{
    const qint64 colours = h.paletteColours();
    // Must come before the read: entries holds 256 colours, so most may not be above 256.
    if (colours > most)
        return Damaged(QString("a palette of %1 colours for %2 bits a pixel").arg(colours).arg(h.bits));
    const int entryBytes = h.infoSize == 12 ? 3 : 4;
    uchar entries[256 * 4];
    if (QString why = file.read(reinterpret_cast<char*>(entries), colours * entryBytes, h.paletteAt());
        !why.isEmpty())
        return why;
    for (qint64 i = 0; i < 256; ++i) {
        const uchar* e = entries + i * entryBytes;
        palette[i] = i < colours ? qRgb(e[2], e[1], e[0]) : h.bits == 1 && i == 1 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
    }
    return {};
}
