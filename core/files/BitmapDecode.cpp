#include "core/files/BitmapDecode.h"

#include "core/files/BitmapHeader.h"
#include "core/files/BitmapRuns.h"
#include "core/files/Decoding.h"
#include "core/picture/BandPool.h"

#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <optional>
#include <vector>

namespace {

// One channel of a pixel of bit fields: at most its 8 highest bits, and the
// 8-bit value each of their values widens to, its high bits repeated below it.
struct Field {
    quint32 mask;
    int shift = 0;
    uchar wide[256] = {};

    explicit Field(quint32 m) : mask(m)
    {
        if (m == 0)
            return; // no such channel: 0
        shift = std::countr_zero(m);
        int bits = int(std::bit_width(m >> shift));
        if (bits > 8) {
            shift += bits - 8;
            bits = 8;
        }
        for (uint v = 0; v < 1u << bits; ++v) {
            uint x = v << (8 - bits);
            for (int filled = bits; filled < 8; filled *= 2)
                x |= x >> filled;
            wide[v] = uchar(x);
        }
    }
    int operator()(quint32 pixel) const { return wide[(pixel & mask) >> shift]; }
};

// How the file gives each pixel: an index into the palette, blue green red, or
// bit fields; 32 bits without them are blue, green, red and a byte left over.
struct Pixels {
    int bits;
    bool fields;
    QRgb palette[256];
    Field red, green, blue, alpha;

    // With an alpha channel, alpha as the file gives it: whether it means
    // anything is known only once every pixel is read.
    QRgb fromFields(quint32 p) const { return qRgba(red(p), green(p), blue(p), alpha.mask ? alpha(p) : 255); }
};

// Turns a row whose file bytes fill the end of its memory into RGB32, in
// place, left to right: each pixel's bytes are read before any write reaches them.
void widenRow(uchar* line, qint64 width, qint64 fileBytes, const Pixels& p)
{
    QRgb* const out = reinterpret_cast<QRgb*>(line);
    const uchar* const in = line + 4 * width - fileBytes;
    switch (p.bits) {
    case 1:
        for (qint64 x = 0; x < width; ++x)
            out[x] = p.palette[(in[x >> 3] >> (7 - (x & 7))) & 1];
        return;
    case 4:
        for (qint64 x = 0; x < width; ++x)
            out[x] = p.palette[(in[x >> 1] >> (x & 1 ? 0 : 4)) & 15];
        return;
    case 8:
        for (qint64 x = 0; x < width; ++x)
            out[x] = p.palette[in[x]];
        return;
    case 16:
        for (qint64 x = 0; x < width; ++x)
            out[x] = p.fromFields(qFromLittleEndian<quint16>(in + 2 * x));
        return;
    case 24:
        for (qint64 x = 0; x < width; ++x)
            out[x] = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
        return;
    default:
        if (p.fields)
            for (qint64 x = 0; x < width; ++x)
                out[x] = p.fromFields(qFromLittleEndian<quint32>(in + 4 * x));
        else
            for (qint64 x = 0; x < width; ++x)
                out[x] |= 0xff000000u;
    }
}

// Why a band stopped; the pool hands it to the caller.
struct Refusal {
    QString why;
};

QString unreadable(const BitmapHeader& h)
{
    const bool plain = h.compression == 0 && (h.bits == 1 || h.bits == 4 || h.bits == 8 || h.bits == 16 ||
                                               h.bits == 24 || h.bits == 32);
    if (plain || (h.compression == 3 && (h.bits == 16 || h.bits == 32)))
        return {};
    if (h.compression == 0 || h.compression == 3)
        return QString("the bitmap has %1 bits a pixel, which this program does not read.").arg(h.bits);
    return QString("the bitmap is compressed in a way this program does not read (method %1).").arg(h.compression);
}

// An icon's AND mask: a bit a pixel, rows as the picture's, 1 where the picture shows through.
struct Mask {
    qint64 at;
    qint64 rowBytes;
};

// Makes the decoded pixels opaque RGB32: where the alpha channel is not 0
// everywhere, each pixel over white; where it is, it counts as unused, as
// browsers take it (many writers leave it so). An icon without alpha shows
// through, white, where its mask says so; with alpha, the alpha says it.
void settle(QImage& picture, const FileBytes& file, const BitmapHeader& h, bool alphaUsed, const Mask* mask,
            BandPool& pool)
{
    uchar* const pixels = picture.bits();
    const qsizetype lineBytes = picture.bytesPerLine();
    const qint64 width = picture.width(), rows = picture.height();
    if (alphaUsed)
        mask = nullptr;
    InBands(pool, int(rows), width, [&](int top, int bottom) {
        std::vector<uchar> bits;
        if (mask) {
            // The band's mask rows, in the file's order: bottom up, unless the height is negative.
            const qint64 first = h.height < 0 ? top : rows - bottom;
            bits.resize(size_t((bottom - top) * mask->rowBytes));
            if (QString why = file.read(reinterpret_cast<char*>(bits.data()), qint64(bits.size()),
                                        mask->at + first * mask->rowBytes);
                !why.isEmpty())
                throw Refusal{why};
        }
        for (qint64 y = top; y < bottom; ++y) {
            auto* row = reinterpret_cast<QRgb*>(pixels + y * lineBytes);
            const uchar* shows = mask ? bits.data() + (h.height < 0 ? y - top : bottom - 1 - y) * mask->rowBytes
                                      : nullptr;
            for (qint64 x = 0; x < width; ++x) {
                if (alphaUsed)
                    row[x] = qAlpha(row[x]) == 255 ? row[x] : OverWhite(row[x]);
                else if (shows && (shows[x >> 3] >> (7 - (x & 7)) & 1))
                    row[x] = 0xffffffffu;
                else
                    row[x] |= 0xff000000u;
            }
        }
    });
    picture.reinterpretAsFormat(QImage::Format_RGB32);
}

// How the header says the pixels are given: bit fields as it gives them, or
// else 5-5-5 at 16 bits and blue, green, red at 32, with alpha where a long
// header's alpha mask names the byte left over; in an icon, that byte is alpha.
Pixels pixelsOf(const BitmapHeader& h, bool inIcon)
{
    static constexpr quint32 Plain16[] = {0x7c00, 0x03e0, 0x001f}, Plain32[] = {0xff0000, 0xff00, 0xff};
    const bool given = h.compression == 3;
    const quint32* masks = given ? h.masks : h.bits == 16 ? Plain16 : Plain32;
    const quint32 alpha = given ? h.masks[3]
                          : h.bits == 32 && (inIcon || h.masks[3] == 0xff000000u) ? 0xff000000u
                                                                                  : 0;
    return {h.bits, given || alpha || h.bits == 16, {}, Field(masks[0]), Field(masks[1]), Field(masks[2]), Field(alpha)};
}

// Where the pixels start: where the file says, but never inside what comes
// before them (the palette too, which is read into p). -1 where the palette
// cannot be read, why saying why.
qint64 pixelsStart(const FileBytes& file, const BitmapHeader& h, Pixels& p, QString* why)
{
    qint64 before = h.paletteAt() + (h.compression == 3 && h.infoSize == 40 ? 12 : 0);
    if (h.bits <= 8) {
        *why = ReadPalette(file, h, 256, p.palette);
        if (!why->isEmpty())
            return -1;
        before += h.paletteColours() * (h.infoSize == 12 ? 3 : 4);
    }
    return std::max(h.offset, before);
}

QImage decodeRows(const FileBytes& file, const BitmapHeader& h, bool inIcon, BandPool& pool, QString* why)
{
    *why = unreadable(h);
    if (!why->isEmpty())
        return {};
    Pixels p = pixelsOf(h, inIcon);
    const quint32 alpha = p.alpha.mask;
    const qint64 start = pixelsStart(file, h, p, why);
    if (start < 0)
        return {};
    const qint64 width = h.width, rows = h.rows();
    const qint64 rowBytes = (qAbs(width) * h.bits + 31) / 32 * 4, pixelBytes = (qAbs(width) * h.bits + 7) / 8;
    // An icon's mask comes after the rows, at a bit a pixel.
    const Mask mask{start + rows * rowBytes, (qAbs(width) + 31) / 32 * 4};
    const qint64 bytesEach = rowBytes + (inIcon ? mask.rowBytes : 0);
    // Divided rather than multiplied: a lying header must not overflow.
    if (start > file.size() || (bytesEach != 0 && rows > (file.size() - start) / bytesEach)) {
        *why = CutShortReason;
        return {};
    }
    QImage picture = NewPicture(width, rows, QImage::Format_RGB32, why);
    if (picture.isNull())
        return {};

    uchar* const pixels = picture.bits();
    const qsizetype lineBytes = picture.bytesPerLine();
    Progress* const progress = file.progress();
    if (progress)
        progress->Begin(rows);
    // Rows final once read are told to what follows the picture as they come.
    std::optional<FollowRows> follow;
    if (!alpha && !inIcon && file.follower()) {
        follow.emplace(pool, file.follower(), picture, false);
        file.Followed();
    }
    // About 256 KiB a read, so each piece is still in the cache when it is widened.
    const qint64 rowsEach = std::clamp<qint64>((256 << 10) / rowBytes, 1, IOV_MAX / 2);
    std::atomic<bool> alphaUsed = false;
    try {
        InBands(pool, int(rows), width, [&](int top, int bottom) {
            // The file holds the rows bottom up, unless the height is negative.
            const auto line = [&](qint64 i) { return pixels + (h.height < 0 ? i : rows - 1 - i) * lineBytes; };
            const qint64 first = h.height < 0 ? top : rows - bottom, end = first + (bottom - top);
            iovec pieces[IOV_MAX];
            char padding[4];
            QRgb alphas = 0;
            RowsDone done(pool, pixels, top, bottom, h.height > 0);
            for (qint64 i = first; i < end; i += rowsEach) {
                const qint64 count = std::min(rowsEach, end - i);
                int n = 0;
                for (qint64 k = i; k < i + count; ++k) {
                    pieces[n++] = {line(k) + 4 * width - pixelBytes, size_t(pixelBytes)};
                    if (rowBytes > pixelBytes)
                        pieces[n++] = {padding, size_t(rowBytes - pixelBytes)};
                }
                if (QString why = file.read(pieces, n, start + i * rowBytes); !why.isEmpty())
                    throw Refusal{why};
                for (qint64 k = i; k < i + count; ++k) {
                    widenRow(line(k), width, pixelBytes, p);
                    if (alpha)
                        for (qint64 x = 0; x < width; ++x)
                            alphas |= reinterpret_cast<const QRgb*>(line(k))[x];
                }
                if (progress)
                    progress->Advance(count);
                done.Done(int(h.height < 0 ? i + count : rows - i - count));
            }
            if (qAlpha(alphas) != 0)
                alphaUsed = true;
        });
        if (alpha || inIcon)
            settle(picture, file, h, alphaUsed, inIcon ? &mask : nullptr, pool);
    } catch (const Refusal& refusal) {
        *why = refusal.why;
        return {};
    }
    return picture;
}

} // namespace

QImage DecodeBitmap(const FileBytes& file, BandPool& pool, QString* why)
{
    BitmapHeader h;
    *why = ReadBitmapHeader(file, &h);
    if (!why->isEmpty())
        return {};
    if (h.compression == 1 || h.compression == 2)
        return DecodeBitmapRuns(file, h, pool, why);
    return decodeRows(file, h, false, pool, why);
}

QImage DecodeIconBitmap(const FileBytes& image, BandPool& pool, QString* why)
{
    BitmapHeader h;
    *why = ReadBitmapHeader(image, &h, 0);
    if (!why->isEmpty())
        return {};
    h.height /= 2; // the rows of the picture, then as many of its mask
    return decodeRows(image, h, true, pool, why);
}
