#include "core/files/PngEncode.h"

#include "core/picture/BandPool.h"
#include "core/picture/Progress.h"

#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <new>
#include <vector>
#include <zlib.h>

namespace {

// Speed before size: the bytes go to another program on this machine, once.
constexpr int Level = Z_BEST_SPEED;
// A chunk's data stays well below the format's 2^31 bytes.
constexpr size_t MostChunkBytes = size_t(1) << 30;
// Rows between two reports, and two looks at whether to go on.
constexpr int RowsEach = 16;

struct Stopped {};

// Compressed bytes in IDAT chunks' data, each with its CRC of the type and data.
struct Chunk {
    std::vector<uchar> data;
    uLong crc = 0;
};

struct Band {
    std::vector<Chunk> chunks;
    uLong adler = 1; // of the band's filtered rows
    qint64 rawBytes = 0;
};

// One row of RGB32 pixels as red, green, blue bytes.
void packRow(const QRgb* in, int width, uchar* to)
{
    for (int x = 0; x < width; ++x, to += 3) {
        to[0] = uchar(qRed(in[x]));
        to[1] = uchar(qGreen(in[x]));
        to[2] = uchar(qBlue(in[x]));
    }
}

// Deflates the band's rows with the "Up" filter, each the difference from the
// row above, which the band reads from the picture at its top too. The last
// band ends the stream; the others end on a byte boundary, with no final block,
// so that the next band's blocks follow on.
void deflateBand(const QImage& picture, int top, int bottom, bool last, Band& band, Progress* progress)
{
    const int width = picture.width();
    const size_t rowBytes = size_t(width) * 3;
    std::vector<uchar> above(rowBytes, 0), row(rowBytes), filtered(rowBytes + 1);
    if (top > 0)
        packRow(reinterpret_cast<const QRgb*>(picture.constScanLine(top - 1)), width, above.data());
    z_stream z{};
    if (deflateInit2(&z, Level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::bad_alloc();
    struct End {
        z_stream& z;
        ~End() { deflateEnd(&z); }
    } end{z};
    // Hands deflate room to write in, a chunk after another.
    const auto room = [&] {
        if (band.chunks.empty() || band.chunks.back().data.size() >= MostChunkBytes)
            band.chunks.emplace_back();
        std::vector<uchar>& data = band.chunks.back().data;
        const size_t used = data.size() - z.avail_out;
        data.resize(used + std::max<size_t>(rowBytes, 1 << 20));
        data.resize(std::min(data.size(), MostChunkBytes));
        z.next_out = data.data() + used;
        z.avail_out = uInt(data.size() - used);
    };
    // Deflates what is handed in; a flush goes on until deflate has written all it holds.
    const auto run = [&](int flush) {
        for (;;) {
            if (z.avail_out == 0)
                room();
            const int status = deflate(&z, flush);
            if (status == Z_STREAM_ERROR)
                throw std::bad_alloc();
            const bool done = flush == Z_NO_FLUSH ? z.avail_in == 0
                              : flush == Z_FINISH ? status == Z_STREAM_END
                                                  : z.avail_out > 0;
            if (done)
                return;
        }
    };
    for (int y = top; y < bottom; ++y) {
        packRow(reinterpret_cast<const QRgb*>(picture.constScanLine(y)), width, row.data());
        filtered[0] = 2; // Up
        for (size_t i = 0; i < rowBytes; ++i)
            filtered[i + 1] = uchar(row[i] - above[i]);
        band.adler = adler32(band.adler, filtered.data(), uInt(filtered.size()));
        band.rawBytes += qint64(filtered.size());
        z.next_in = filtered.data();
        z.avail_in = uInt(filtered.size());
        run(Z_NO_FLUSH);
        row.swap(above);
        if ((y - top) % RowsEach == RowsEach - 1 || y + 1 == bottom) {
            if (progress) {
                progress->Advance((y - top) % RowsEach + 1);
                if (progress->Cancelled())
                    throw Stopped{};
            }
        }
    }
    run(last ? Z_FINISH : Z_SYNC_FLUSH);
    band.chunks.back().data.resize(band.chunks.back().data.size() - z.avail_out);
    for (Chunk& chunk : band.chunks)
        chunk.crc = crc32(crc32(0, reinterpret_cast<const Bytef*>("IDAT"), 4), chunk.data.data(), uInt(chunk.data.size()));
}

void put32(QByteArray& to, quint32 v)
{
    char b[4];
    qToBigEndian(v, b);
    to.append(b, 4);
}

void putChunk(QByteArray& to, const char* type, const uchar* data, size_t size, uLong crc)
{
    put32(to, quint32(size));
    to.append(type, 4);
    to.append(reinterpret_cast<const char*>(data), qsizetype(size));
    put32(to, quint32(crc));
}

void putChunk(QByteArray& to, const char* type, const uchar* data, size_t size)
{
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    putChunk(to, type, data, size, size ? crc32(crc, data, uInt(size)) : crc);
}

} // namespace

QByteArray EncodePng(const QImage& picture, BandPool& pool, Progress* progress)
{
    Q_ASSERT(picture.format() == QImage::Format_RGB32);
    if (picture.isNull())
        return {};
    const int width = picture.width(), height = picture.height();
    if (progress)
        progress->Begin(height);
    try {
        const int count = pool.bands(height, width);
        std::vector<Band> bands(static_cast<size_t>(count));
        const auto edge = [&](int i) { return int(qint64(height) * i / count); };
        pool.run(count, [&](int i) { deflateBand(picture, edge(i), edge(i + 1), i == count - 1, bands[size_t(i)], progress); });

        qsizetype bytes = 8 + 25 + 14 + 16 + 12;
        uLong adler = 1;
        for (const Band& band : bands) {
            adler = adler32_combine(adler, band.adler, band.rawBytes);
            for (const Chunk& chunk : band.chunks)
                bytes += qsizetype(chunk.data.size()) + 12;
        }
        QByteArray png;
        png.reserve(bytes);
        png.append("\x89PNG\r\n\x1a\n", 8);
        uchar header[13] = {};
        qToBigEndian(quint32(width), header);
        qToBigEndian(quint32(height), header + 4);
        header[8] = 8; // bits a channel
        header[9] = 2; // RGB
        putChunk(png, "IHDR", header, sizeof header);
        const uchar zlibHeader[2] = {0x78, 0x01}; // deflate, 32 KiB window, fastest
        putChunk(png, "IDAT", zlibHeader, 2);
        for (Band& band : bands)
            for (Chunk& chunk : band.chunks) {
                putChunk(png, "IDAT", chunk.data.data(), chunk.data.size(), chunk.crc);
                chunk.data = {}; // let go as soon as it is copied
            }
        uchar check[4];
        qToBigEndian(quint32(adler), check);
        putChunk(png, "IDAT", check, 4);
        putChunk(png, "IEND", nullptr, 0);
        return png;
    } catch (const Stopped&) {
        return {};
    } catch (const std::bad_alloc&) {
        return {};
    }
}
