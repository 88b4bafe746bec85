#include "core/files/PictureFile.h"

#include "core/files/BitmapDecode.h"
#include "core/files/Decoding.h"
#include "core/files/FileBytes.h"
#include "core/files/FileReplacement.h"
#include "core/files/GifDecode.h"
#include "core/files/IconDecode.h"
#include "core/files/JpegDecode.h"
#include "core/files/PngDecode.h"
#include "core/picture/BandPool.h"

#include <QtEndian>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

// A 16384 x 16384 picture at 16 bits a channel with alpha, uncompressed, and room to spare.
static constexpr qint64 MaxFileBytes = qint64(MaxSide) * MaxSide * 8 + (64 << 20);

// The decoders by the bytes a file starts with: the content decides, never the name.
namespace {
struct Format {
    QByteArrayView signature;
    QImage (*decode)(const FileBytes&, BandPool&, QString*);
};
} // namespace
static constexpr Format Formats[] = {
    {"BM", DecodeBitmap},
    {"\xff\xd8\xff", DecodeJpeg},
    {"GIF87a", DecodeGif},
    {"GIF89a", DecodeGif},
    {PngSignature, DecodePng},
    {QByteArrayView("\0\0\1\0", 4), DecodeIcon},
};

// The entry of the table a file that starts with head belongs to, or null.
static const Format* formatOf(QByteArrayView head)
{
    for (const Format& format : Formats)
        if (head.startsWith(format.signature))
            return &format;
    return nullptr;
}

static constexpr qsizetype HeadBytes = [] {
    qsizetype most = 0;
    for (const Format& format : Formats)
        most = std::max(most, format.signature.size());
    return most;
}();

// The file's first bytes decide, before the rest is read, whether it is read at all.
static QImage decode(const FileBytes& file, BandPool& pool, QString* why)
{
    char head[HeadBytes];
    qint64 got = 0;
    *why = file.read(head, HeadBytes, 0, &got);
    if (!why->isEmpty())
        return {};
    const Format* format = formatOf(QByteArrayView(head, got));
    if (!format) {
        *why = got == 0 ? "the file is empty." : "it is not a picture in a format this program reads.";
        return {};
    }
    if (file.size() > MaxFileBytes) {
        *why = QString("the file is %1 MiB; no picture this program opens takes more than %2 MiB.")
                   .arg(file.size() >> 20)
                   .arg(MaxFileBytes >> 20);
        return {};
    }
    QImage picture = format->decode(file, pool, why);
    if (file.cancelled()) { // whichever decoder stopped, and however far it came
        *why = CancelledReason;
        return {};
    }
    if (!picture.isNull() && !file.followed())
        FollowAllRows(pool, file.follower(), picture, false);
    return picture;
}

QImage LoadPicture(const QString& path, BandPool& pool, QString* error, Progress* progress, PixelsFollower* follower)
{
    FileBytes file;
    file.setProgress(progress);
    file.setFollower(follower);
    QString why = file.open(path);
    QImage picture = why.isEmpty() ? decode(file, pool, &why) : QImage();
    if (error)
        *error = picture.isNull() ? QString("Cannot open \"%1\": %2").arg(path, why) : QString();
    return picture;
}

QImage LoadPicture(const QString& path, QString* error)
{
    BandPool callerAlone(1);
    return LoadPicture(path, callerAlone, error);
}

QImage DecodePicture(const QByteArray& bytes, BandPool& pool, QString* why, Progress* progress,
                     PixelsFollower* follower)
{
    FileBytes file;
    file.setProgress(progress);
    file.setFollower(follower);
    file.hold(bytes);
    QString reason;
    QImage picture = decode(file, pool, &reason);
    if (why)
        *why = reason;
    return picture;
}

QString SaveFailure(const QString& path, const QString& why)
{
    return QString("Cannot save \"%1\": %2").arg(path, why);
}

static bool failSave(const QString& path, const QString& why, QString* error)
{
    if (error)
        *error = SaveFailure(path, why);
    return false;
}

static void put16(uchar* p, quint16 v)
{
    qToLittleEndian(v, p);
}

static void put32(uchar* p, quint32 v)
{
    qToLittleEndian(v, p);
}

// One row of RGB32 pixels as the bitmap's blue, green, red: a pixel's low
// three bytes in memory, four pixels at a time as three words.
static void packRow(const uchar* from, qint64 width, uchar* to)
{
    const QRgb* in = reinterpret_cast<const QRgb*>(from);
    qint64 x = 0;
    for (; x + 4 <= width; x += 4, to += 12) {
        const quint32 p0 = in[x] & 0xffffffu, p1 = in[x + 1] & 0xffffffu;
        const quint32 p2 = in[x + 2] & 0xffffffu, p3 = in[x + 3] & 0xffffffu;
        qToLittleEndian(p0 | p1 << 24, to);
        qToLittleEndian(p1 >> 8 | p2 << 16, to + 4);
        qToLittleEndian(p2 >> 16 | p3 << 8, to + 8);
    }
    for (; x < width; ++x, to += 3) {
        to[0] = uchar(qBlue(in[x]));
        to[1] = uchar(qGreen(in[x]));
        to[2] = uchar(qRed(in[x]));
    }
}

// The header of a 24-bit bitmap of that size: BITMAPFILEHEADER and
// BITMAPINFOHEADER, uncompressed, rows bottom up.
static void writeHeader(QSize size, qint64 rowBytes, FileReplacement& file)
{
    const qint64 pixelBytes = rowBytes * size.height();
    uchar header[BitmapRows::HeaderBytes] = {};
    header[0] = 'B';
    header[1] = 'M';
    put32(header + 2, quint32(BitmapRows::HeaderBytes + pixelBytes));
    put32(header + 10, quint32(BitmapRows::HeaderBytes));
    put32(header + 14, 40);
    put32(header + 18, quint32(size.width()));
    put32(header + 22, quint32(size.height()));
    put16(header + 26, 1);
    put16(header + 28, 24);
    put32(header + 34, quint32(pixelBytes));
    put32(header + 38, 3780); // 96 pixels per inch: 15 twips to the pixel
    put32(header + 42, 3780);
    file.writeAt(reinterpret_cast<const char*>(header), BitmapRows::HeaderBytes, 0);
}

BitmapRows::BitmapRows(QSize size, RowSource row, FileReplacement& file, Progress* progress)
    : m_size(size), m_row(std::move(row)), m_file(file), m_progress(progress),
      m_rowBytes((qint64(size.width()) * 3 + 3) / 4 * 4), m_rowsEach(qMax<qint64>(1, (1 << 20) / m_rowBytes)),
      m_pieces(int((size.height() + m_rowsEach - 1) / m_rowsEach))
{
    writeHeader(size, m_rowBytes, file);
    if (progress)
        progress->Begin(size.height());
}

BitmapRows::RowSource ImageRows(const QImage& rgb32)
{
    return [bits = rgb32.constBits(), bytesPerLine = rgb32.bytesPerLine()](int y, QRgb*) {
        return reinterpret_cast<const QRgb*>(bits + y * bytesPerLine);
    };
}

// Each thread converts the pieces it takes and writes each where it goes in the
// file, one thread at a time: while one writes, the others convert, then sleep
// until it is their turn. The system takes one write into a file at a time
// anyway, and threads that meet in it spin on the file's lock, burning
// processor time for nothing.
bool BitmapRows::Write(BandPool& pool)
{
    const qint64 width = m_size.width(), height = m_size.height();
    std::atomic<bool> last = false;
    pool.run(std::min(pool.threads(), m_pieces), [&](int) {
        // Had before a piece is taken: where memory runs out, no piece is lost.
        std::vector<uchar> piece(size_t(std::min(m_rowsEach, height) * m_rowBytes)); // its padding stays zero
        std::vector<QRgb> row(static_cast<size_t>(width)); // where the source has no row of its own
        for (int i; (i = m_next.fetch_add(1)) < m_pieces;) {
            // In the file the picture's bottom row comes first.
            const qint64 first = i * m_rowsEach, rows = qMin(m_rowsEach, height - first);
            if (!m_file.failed() && !(m_progress && m_progress->Cancelled())) {
                for (qint64 k = 0; k < rows; ++k) {
                    const QRgb* pixels = m_row(int(height - 1 - first - k), row.data());
                    packRow(reinterpret_cast<const uchar*>(pixels), width, piece.data() + k * m_rowBytes);
                }
                const std::lock_guard one(m_writing);
                m_file.writeAt(reinterpret_cast<const char*>(piece.data()), rows * m_rowBytes,
                               HeaderBytes + first * m_rowBytes);
                if (m_progress)
                    m_progress->Advance(rows);
            }
            if (m_done.fetch_add(1) + 1 == m_pieces)
                last = true;
        }
    });
    return last;
}

bool SavePicture(const QImage& image, const QString& path, BandPool& pool, QString* error, Progress* progress)
{
    if (path.isEmpty())
        return failSave(path, "no file name was given.", error);
    FileReplacement file(path);
    return SavePicture(image, file, pool, error, progress);
}

bool SavePicture(const QImage& image, FileReplacement& file, BandPool& pool, QString* error, Progress* progress)
{
    const QString& path = file.path();
    if (image.isNull())
        return failSave(path, "there is no picture to save.", error);
    if (54 + (qint64(image.width()) * 3 + 3) / 4 * 4 * image.height() > 0xffffffffLL)
        return failSave(path, "the picture is too large for a bitmap file.", error);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull())
        return failSave(path, NotEnoughMemory(image.size()), error);

    try {
        if (file.fault().isEmpty())
            BitmapRows(rgb.size(), ImageRows(rgb), file, progress).Write(pool);
    } catch (const std::bad_alloc&) {
        return failSave(path, "there is not enough memory to write the file.", error);
    }
    // The new file goes unnamed, and an old one stays as it was.
    if (progress && progress->Cancelled())
        return failSave(path, SaveCancelledReason, error);
    file.finish();
    if (!file.replace())
        return failSave(path, file.fault(), error);
    if (error)
        error->clear();
    return true;
}

bool SavePicture(const QImage& image, const QString& path, QString* error)
{
    BandPool callerAlone(1);
    return SavePicture(image, path, callerAlone, error);
}
