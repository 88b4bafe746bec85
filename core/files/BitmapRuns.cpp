#include "core/files/BitmapRuns.h"

#include "core/files/Decoding.h"
#include "core/files/FileStream.h"
#include "core/picture/BandPool.h"

#include <algorithm>

// One pixel's colour index: a whole byte, or at 4 bits a half of it, the high half first.
static uint colourIndex(uchar b, int bits, qint64 i)
{
    return bits == 8 ? b : i % 2 == 0 ? b >> 4 : b & 15;
}

// A new picture of the bitmap's size, white: the runs may skip pixels, which the
// format leaves undefined, and what shows through the canvas is white.
static QImage whitePicture(qint64 width, qint64 rows, BandPool& pool, QString* why)
{
    QImage picture = NewPicture(width, rows, QImage::Format_RGB32, why);
    if (picture.isNull())
        return {};
    uchar* const pixels = picture.bits();
    const qsizetype lineBytes = picture.bytesPerLine();
    InBands(pool, int(rows), width, [&](int top, int bottom) {
        std::fill_n(reinterpret_cast<QRgb*>(pixels + top * lineBytes), (bottom - top) * lineBytes / 4, 0xffffffffu);
    });
    return picture;
}

// Runs of pixels: (count, colour) pairs, or a zero and an escape: 0 ends the row,
// 1 the bitmap, 2 moves on by the next two bytes, 3 and more are that many colours
// given one by one, padded to an even number of bytes.
QImage DecodeBitmapRuns(const FileBytes& file, const BitmapHeader& h, BandPool& pool, QString* why)
{
    const int bits = h.compression == 1 ? 8 : 4;
    if (h.bits != bits) {
        *why = Damaged(QString("run-length coding for %1 bits a pixel in a %2-bit bitmap").arg(bits).arg(h.bits));
        return {};
    }
    QRgb palette[256];
    *why = ReadPalette(file, h, 1 << bits, palette);
    if (!why->isEmpty())
        return {};
    const qint64 colours = h.paletteColours();
    if (h.offset > file.size()) {
        *why = CutShortReason;
        return {};
    }
    const qint64 width = h.width, height = h.height, rows = h.rows();
    QImage picture = whitePicture(width, rows, pool, why);
    if (picture.isNull())
        return {};
    FileStream in(file, h.offset);
    Progress* const progress = file.progress();
    if (progress)
        progress->Begin(rows);
    // The next bytes of the runs, or false and why not.
    const auto take = [&](uchar* to, qint64 bytes) {
        if (in.take(to, bytes) == bytes)
            return true;
        *why = in.fault().isEmpty() ? QString(CutShortReason) : in.fault();
        return false;
    };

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
    for (uchar pair[2], given[255]; y < rows;) {
        if (!take(pair, 2))
            return {};
        const uchar count = pair[0], value = pair[1];
        if (count > 0) {
            for (qint64 i = 0; i < count; ++i)
                if (!put(colourIndex(value, bits, i)))
                    return {};
        } else if (value == 0) {
            x = 0;
            ++y;
            if (progress) {
                progress->Reach(y);
                if (progress->Cancelled())
                    return {};
            }
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            if (!take(pair, 2))
                return {};
            x += pair[0];
            y += pair[1];
        } else {
            const qint64 bytes = bits == 8 ? value : (value + 1) / 2;
            if (!take(given, bytes))
                return {};
            for (qint64 i = 0; i < value; ++i)
                if (!put(colourIndex(given[bits == 8 ? i : i / 2], bits, i)))
                    return {};
            in.skip(bytes & 1); // to an even number of bytes
        }
    }
    return picture;
}
