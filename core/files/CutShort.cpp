#include "core/files/CutShort.h"

#include <QtEndian>

static quint32 le32(QByteArrayView d, qsizetype at)
{
    return qFromLittleEndian<quint32>(d.data() + at);
}

static quint16 le16(QByteArrayView d, qsizetype at)
{
    return qFromLittleEndian<quint16>(d.data() + at);
}

static quint16 be16(QByteArrayView d, qsizetype at)
{
    return qFromBigEndian<quint16>(d.data() + at);
}

static uchar byteAt(QByteArrayView d, qsizetype at)
{
    return uchar(d[at]);
}

// Uncompressed bitmaps: the rows start at the stated offset and are padded to
// four bytes. Run-length bitmaps carry their own end marker; the reader copes.
static bool bitmapCutShort(QByteArrayView d)
{
    if (d.size() < 26)
        return true;
    const quint32 offset = le32(d, 10), infoSize = le32(d, 14);
    qint64 width, height, bits, compression = 0;
    if (infoSize == 12) {
        width = le16(d, 18);
        height = le16(d, 20);
        bits = le16(d, 24);
    } else {
        if (d.size() < 34)
            return true;
        width = qint32(le32(d, 18));
        height = qint32(le32(d, 22));
        bits = le16(d, 28);
        compression = le32(d, 30);
    }
    if (compression != 0 && compression != 3)
        return false;
    const qint64 rowBytes = (qAbs(width) * bits + 31) / 32 * 4;
    if (offset > d.size())
        return true;
    // Divided rather than multiplied: a lying header must not overflow.
    return rowBytes != 0 && qAbs(height) > (d.size() - offset) / rowBytes;
}

// JPEG: markers with lengths up to each scan, scan data until the next marker
// other than a stuffed zero or a restart, and so on up to the end marker.
static bool jpegCutShort(QByteArrayView d)
{
    qsizetype at = 2;
    while (at + 1 < d.size()) {
        if (byteAt(d, at) != 0xff)
            return false; // not structure this check understands; the reader judges
        const uchar marker = byteAt(d, at + 1);
        if (marker == 0xff) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xd9)
            return false;
        if (marker == 0x01 || marker == 0xd8 || (marker >= 0xd0 && marker <= 0xd7)) {
            at += 2;
            continue;
        }
        if (at + 3 >= d.size())
            return true;
        at += 2 + be16(d, at + 2);
        if (marker != 0xda)
            continue;
        // Entropy-coded data runs to the next real marker.
        while (at + 1 < d.size()) {
            if (byteAt(d, at) == 0xff) {
                const uchar next = byteAt(d, at + 1);
                if (next != 0x00 && !(next >= 0xd0 && next <= 0xd7) && next != 0xff)
                    break;
                if (next == 0xff) {
                    ++at;
                    continue;
                }
            }
            ++at;
        }
    }
    return true;
}

// Data sub-blocks: a length byte, that many bytes, until a zero length.
static qsizetype skipSubBlocks(QByteArrayView d, qsizetype at)
{
    while (at < d.size()) {
        const uchar length = byteAt(d, at);
        if (length == 0)
            return at + 1;
        at += 1 + length;
    }
    return -1;
}

// GIF: the first image ends with its last data sub-block.
static bool gifCutShort(QByteArrayView d)
{
    if (d.size() < 13)
        return true;
    qsizetype at = 13;
    if (byteAt(d, 10) & 0x80)
        at += 3 * (qsizetype(2) << (byteAt(d, 10) & 7));
    while (at < d.size()) {
        const uchar block = byteAt(d, at);
        if (block == 0x3b)
            return false; // the trailer, with no image: the reader reports that
        if (block == 0x21) {
            at = skipSubBlocks(d, at + 2);
        } else if (block == 0x2c) {
            if (at + 10 > d.size())
                return true;
            const uchar flags = byteAt(d, at + 9);
            at += 10;
            if (flags & 0x80)
                at += 3 * (qsizetype(2) << (flags & 7));
            return at + 1 > d.size() || skipSubBlocks(d, at + 1) < 0;
        } else {
            return false;
        }
        if (at < 0)
            return true;
    }
    return true;
}

bool IsCutShort(QByteArrayView d)
{
    if (d.startsWith("BM"))
        return bitmapCutShort(d);
    if (d.size() >= 3 && byteAt(d, 0) == 0xff && byteAt(d, 1) == 0xd8 && byteAt(d, 2) == 0xff)
        return jpegCutShort(d);
    if (d.startsWith("GIF87a") || d.startsWith("GIF89a"))
        return gifCutShort(d);
    return false;
}
