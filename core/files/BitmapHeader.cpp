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

QString ReadBitmapHeader(const FileBytes& file, BitmapHeader* h, qint64 infoAt)
{
    // The file header, if there is one, then the info header as far as its alpha mask.
    uchar d[BitmapFileHeaderBytes + 56];
    qint64 got = 0;
    if (QString why = file.read(reinterpret_cast<char*>(d), infoAt + 56, 0, &got); !why.isEmpty())
        return why;
    got -= infoAt; // of the info header
    if (got < 12)
        return CutShortReason;
    const uchar* const info = d + infoAt;
    const qint64 offset = infoAt == BitmapFileHeaderBytes ? le32(d + 10) : 0, infoSize = le32(info);
    if (infoSize == 12) { // sizes of 16 bits, no compression, no bit fields
        *h = {offset, infoSize, qint16(le16(info + 4)), qint16(le16(info + 6)), le16(info + 10), 0, 0, {}, infoAt};
        return {};
    }
    if (infoSize < 40)
        return Damaged(QString("a bitmap header of %1 bytes").arg(infoSize));
    if (got < 40)
        return CutShortReason;
    *h = {offset, infoSize, qint32(le32(info + 4)), qint32(le32(info + 8)), le16(info + 14), le32(info + 16),
          le32(info + 32), {}, infoAt};
    // After a 40-byte header, or inside a longer one, which from 56 bytes on has an alpha mask too.
    const bool alpha = infoSize >= 56;
    if (got < (alpha ? 56 : h->compression == 3 ? 52 : 40))
        return CutShortReason;
    for (int i = h->compression == 3 ? 0 : 3; i < (alpha ? 4 : 3); ++i)
        h->masks[i] = le32(info + 40 + 4 * size_t(i));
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
