#include "core/files/PictureFile.h"

#include "core/files/BitmapDecode.h"
#include "core/files/Decoding.h"
#include "core/files/FileBytes.h"
#include "core/files/FileReplacement.h"
#include "core/files/GifDecode.h"
#include "core/files/IconDecode.h"
#include "core/files/JpegDecode.h"
#include "core/files/PngDecode.h"

#include <QtEndian>

// A 16384 x 16384 picture at 16 bits a channel with alpha, uncompressed, and room to spare.
static constexpr qint64 MaxFileBytes = qint64(MaxSide) * MaxSide * 8 + (64 << 20);

// The decoders by the bytes a file starts with: the content decides, never the name.
namespace {
struct Format {
    QByteArrayView signature;
    QImage (*decode)(const QByteArray&, QString*);
};
} // namespace
static const Format Formats[] = {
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

static QString judgeHead(QByteArrayView head)
{
    if (head.isEmpty())
        return "the file is empty.";
    return formatOf(head) ? QString() : QString("it is not a picture in a format this program reads.");
}

static QImage load(const QString& path, QString* why)
{
    qsizetype headBytes = 0;
    for (const Format& format : Formats)
        headBytes = qMax(headBytes, format.signature.size());
    QByteArray bytes;
    *why = ReadRegularFile(path, MaxFileBytes, headBytes, judgeHead, &bytes);
    if (!why->isEmpty())
        return {};
    return formatOf(bytes)->decode(bytes, why);
}

QImage LoadPicture(const QString& path, QString* error)
{
    QString why;
    QImage picture = load(path, &why);
    if (error)
        *error = picture.isNull() ? QString("Cannot open \"%1\": %2").arg(path, why) : QString();
    return picture;
}

static bool failSave(const QString& path, const QString& why, QString* error)
{
    if (error)
        *error = QString("Cannot save \"%1\": %2").arg(path, why);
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

// Writes the bitmap: header, then rows bottom up, blue green red, each padded
// to four bytes, gathered into pieces of about a MiB.
static void writeBitmap(const QImage& rgb, FileReplacement& file)
{
    const qint64 width = rgb.width(), height = rgb.height();
    const qint64 rowBytes = (width * 3 + 3) / 4 * 4;
    const qint64 pixelBytes = rowBytes * height;
    constexpr qint64 HeaderBytes = 54;

    // BITMAPFILEHEADER and BITMAPINFOHEADER: 24 bits, uncompressed, rows bottom-up.
    uchar header[HeaderBytes] = {};
    header[0] = 'B';
    header[1] = 'M';
    put32(header + 2, quint32(HeaderBytes + pixelBytes));
    put32(header + 10, quint32(HeaderBytes));
    put32(header + 14, 40);
    put32(header + 18, quint32(width));
    put32(header + 22, quint32(height));
    put16(header + 26, 1);
    put16(header + 28, 24);
    put32(header + 34, quint32(pixelBytes));
    put32(header + 38, 3780); // 96 pixels per inch: 15 twips to the pixel
    put32(header + 42, 3780);
    file.write(reinterpret_cast<const char*>(header), HeaderBytes);

    const qint64 rowsPerPiece = qMax<qint64>(1, (1 << 20) / rowBytes);
    QByteArray piece(rowBytes * qMin(rowsPerPiece, height), '\0');
    qint64 filled = 0;
    for (qint64 y = height - 1; y >= 0 && file.fault().isEmpty(); --y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(int(y)));
        uchar* out = reinterpret_cast<uchar*>(piece.data()) + filled;
        for (qint64 x = 0; x < width; ++x) {
            out[3 * x] = uchar(qBlue(in[x]));
            out[3 * x + 1] = uchar(qGreen(in[x]));
            out[3 * x + 2] = uchar(qRed(in[x]));
        }
        filled += rowBytes;
        if (filled == piece.size() || y == 0) {
            file.write(piece.constData(), filled);
            filled = 0;
        }
    }
}

bool SavePicture(const QImage& image, const QString& path, QString* error)
{
    if (image.isNull())
        return failSave(path, "there is no picture to save.", error);
    if (path.isEmpty())
        return failSave(path, "no file name was given.", error);
    if (54 + (qint64(image.width()) * 3 + 3) / 4 * 4 * image.height() > 0xffffffffLL)
        return failSave(path, "the picture is too large for a bitmap file.", error);
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull())
        return failSave(path, NotEnoughMemory(image.size()), error);

    FileReplacement file(path);
    if (file.fault().isEmpty())
        writeBitmap(rgb, file);
    file.finish();
    if (!file.replace())
        return failSave(path, file.fault(), error);
    if (error)
        error->clear();
    return true;
}
