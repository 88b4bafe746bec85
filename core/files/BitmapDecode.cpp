#include "core/files/BitmapDecode.h"

#include "core/files/Decoding.h"
#include "core/files/QtDecode.h"

#include <QtEndian>

static quint32 le32(QByteArrayView d, qsizetype at)
{
    return qFromLittleEndian<quint32>(d.data() + at);
}

static quint16 le16(QByteArrayView d, qsizetype at)
{
    return qFromLittleEndian<quint16>(d.data() + at);
}

static uchar byteAt(QByteArrayView d, qsizetype at)
{
    return uchar(d[at]);
}

// What the headers say: the old 12-byte core header, or an info header, whose
// compression counts from 40 bytes on.
struct Header {
    qint64 offset, infoSize, width, height, bits, compression;
};

static bool readHeader(QByteArrayView d, Header* h)
{
    if (d.size() < 26)
        return false;
    const qint64 offset = le32(d, 10), infoSize = le32(d, 14);
    if (infoSize == 12) {
        *h = {offset, infoSize, le16(d, 18), le16(d, 20), le16(d, 24), 0};
        return true;
    }
    if (d.size() < 34)
        return false;
    *h = {offset, infoSize, qint32(le32(d, 18)), qint32(le32(d, 22)), le16(d, 28),
          infoSize >= 40 ? le32(d, 30) : 0};
    return true;
}

// The rows of an uncompressed bitmap start at the stated offset and are padded
// to four bytes; Qt's reader fills in nothing for rows missing from the file.
static bool rowsCutShort(QByteArrayView d, const Header& h)
{
    const qint64 rowBytes = (qAbs(h.width) * h.bits + 31) / 32 * 4;
    if (h.offset > d.size())
        return true;
    // Divided rather than multiplied: a lying header must not overflow.
    return rowBytes != 0 && qAbs(h.height) > (d.size() - h.offset) / rowBytes;
}

// One pixel's colour index: a whole byte, or at 4 bits a half of it, the high half first.
static uint colourIndex(uchar b, int bits, qint64 i)
{
    return bits == 8 ? b : i % 2 == 0 ? b >> 4 : b & 15;
}

// Runs of pixels: (count, colour) pairs, or a zero and an escape: 0 ends the row,
// 1 the bitmap, 2 moves on by the next two bytes, 3 and more are that many colours
// given one by one, padded to an even number of bytes.
static QImage decodeRuns(QByteArrayView d, const Header& h, QString* why)
{
    const int bits = h.compression == 1 ? 8 : 4;
    if (h.bits != bits) {
        *why = Damaged(QString("run-length coding for %1 bits a pixel in a %2-bit bitmap").arg(bits).arg(h.bits));
        return {};
    }
    if (d.size() < 50) {
        *why = CutShortReason;
        return {};
    }
    const qint64 offset = h.offset, width = h.width, height = h.height;
    const qint64 colours = le32(d, 46) ? le32(d, 46) : 1 << bits;
    if (colours > 1 << bits) {
        *why = Damaged(QString("a palette of %1 colours for %2 bits a pixel").arg(colours).arg(bits));
        return {};
    }
    const qint64 paletteAt = 14 + h.infoSize;
    if (paletteAt + 4 * colours > d.size() || offset > d.size()) {
        *why = CutShortReason;
        return {};
    }
    QRgb palette[256];
    for (qint64 i = 0; i < colours; ++i)
        palette[i] = qRgb(byteAt(d, paletteAt + 4 * i + 2), byteAt(d, paletteAt + 4 * i + 1),
                          byteAt(d, paletteAt + 4 * i));

    const qint64 rows = qAbs(height);
    QImage picture = NewPicture(width, rows, QImage::Format_RGB32, why);
    if (picture.isNull())
        return {};
    // Skipped pixels are white: the format leaves them undefined, and what shows through the canvas is white.
    picture.fill(Qt::white);

    uchar* const pixels = picture.bits();
    const qsizetype lineBytes = picture.bytesPerLine();
    qint64 x = 0, y = 0; // y counts rows in the file's order, bottom up unless the height is negative
    const auto put = [&](uint index) {
        if (index >= colours) {
            *why = Damaged(QString("a pixel names colour %1 of a palette of %2").arg(index).arg(colours));
            return false;
        }
        if (x < width) // pixels past the end of the row are not in the picture
            reinterpret_cast<QRgb*>(pixels + (height < 0 ? y : rows - 1 - y) * lineBytes)[x] = palette[index];
        ++x;
        return true;
    };
    for (qsizetype at = offset; y < rows;) {
        if (at + 2 > d.size()) {
            *why = CutShortReason;
            return {};
        }
        const uchar count = byteAt(d, at), value = byteAt(d, at + 1);
        at += 2;
        if (count > 0) {
            for (qint64 i = 0; i < count; ++i)
                if (!put(colourIndex(value, bits, i)))
                    return {};
        } else if (value == 0) {
            x = 0;
            ++y;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (at + 2 > d.size()) {
                *why = CutShortReason;
                return {};
            }
            x += byteAt(d, at);
            y += byteAt(d, at + 1);
            at += 2;
        } else {
            const qsizetype bytes = bits == 8 ? value : (value + 1) / 2;
            if (at + bytes > d.size()) {
                *why = CutShortReason;
                return {};
            }
            for (qint64 i = 0; i < value; ++i)
                if (!put(colourIndex(byteAt(d, at + (bits == 8 ? i : i / 2)), bits, i)))
                    return {};
            at += (bytes + 1) & ~qsizetype(1);
        }
    }
    return picture;
}

QImage DecodeBitmap(const QByteArray& data, QString* why)
{
    Header h;
    if (!readHeader(data, &h)) {
        *why = CutShortReason;
        return {};
    }
    if (h.compression == 1 || h.compression == 2)
        return decodeRuns(data, h, why);
    if ((h.compression == 0 || h.compression == 3) && rowsCutShort(data, h)) {
        *why = CutShortReason;
        return {};
    }
    *why = SizeFault(h.width, qAbs(h.height));
    if (!why->isEmpty())
        return {};
    return DecodeWithQt(data, "bmp", 0, why);
}
