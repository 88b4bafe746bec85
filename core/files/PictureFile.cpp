#include "core/files/PictureFile.h"

#include "core/files/CutShort.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSaveFile>
#include <QtEndian>

// The largest picture the program opens, in either dimension. A 16384 x 16384
// picture takes 1 GiB at 32 bits per pixel; Qt's default limit is far lower.
static constexpr int MaxSide = 16384;
static constexpr int AllocationLimitMiB = 1024;

static QImage failLoad(const QString& path, const QString& why, QString* error)
{
    if (error)
        *error = QString("Cannot open \"%1\": %2").arg(path, why);
    return {};
}

static QString tooLarge(QSize size)
{
    return QString("the picture is %1 x %2 pixels; the largest this program opens is %3 x %3.")
        .arg(size.width())
        .arg(size.height())
        .arg(MaxSide);
}

// An icon holds several images; the user wants the largest. An animation's
// frames are all the same size, so its first frame stays current.
static void chooseLargestImage(QImageReader& reader)
{
    if (reader.supportsAnimation() || reader.imageCount() < 2)
        return;
    int best = 0;
    qint64 bestArea = -1;
    for (int i = 0; i < reader.imageCount(); ++i) {
        if (!reader.jumpToImage(i))
            break;
        const QSize s = reader.size();
        const qint64 area = qint64(s.width()) * s.height();
        if (area > bestArea) {
            bestArea = area;
            best = i;
        }
    }
    reader.jumpToImage(best);
}

// The canvas has no transparency: what shows through becomes white.
static QImage overWhite(const QImage& picture)
{
    if (!picture.hasAlphaChannel())
        return picture.convertToFormat(QImage::Format_RGB32);
    QImage result(picture.size(), QImage::Format_RGB32);
    result.fill(Qt::white);
    QPainter painter(&result);
    painter.drawImage(0, 0, picture);
    painter.end();
    return result;
}

QImage LoadPicture(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (!info.exists())
        return failLoad(path, "the file does not exist.", error);
    if (info.isDir())
        return failLoad(path, "it is a folder, not a picture file.", error);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failLoad(path, QString("the file cannot be read (%1).").arg(file.errorString()), error);
    if (file.size() == 0)
        return failLoad(path, "the file is empty.", error);
    const uchar* whole = file.map(0, file.size());
    const QByteArray copy = whole ? QByteArray() : file.readAll();
    const QByteArrayView data = whole ? QByteArrayView(whole, file.size()) : QByteArrayView(copy);
    if (IsCutShort(data))
        return failLoad(path, "the file is cut short; it ends before the picture is complete.",
                        error);
    file.seek(0);

    QImageReader::setAllocationLimit(AllocationLimitMiB);
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    if (!reader.canRead())
        return failLoad(path, "it is not a picture in a format this program reads.", error);

    chooseLargestImage(reader);
    const QSize size = reader.size();
    if (size.width() > MaxSide || size.height() > MaxSide)
        return failLoad(path, tooLarge(size), error);

    const QImage picture = reader.read();
    if (picture.isNull())
        return failLoad(path, QString("the picture is damaged or cannot be decoded (%1).")
                                  .arg(reader.errorString()),
                        error);
    // A reader that could not tell the size beforehand is held to the same bound.
    if (picture.width() > MaxSide || picture.height() > MaxSide)
        return failLoad(path, tooLarge(picture.size()), error);
    if (error)
        error->clear();
    return overWhite(picture);
}

static bool failSave(const QString& path, const QString& why, QString* error)
{
    if (error)
        *error = QString("Cannot save \"%1\": %2").arg(path, why);
    return false;
}

// Says why a file cannot be created in its folder, in the terms a user knows.
static QString folderFault(const QString& path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists())
        return QString("the folder \"%1\" does not exist.").arg(folder.filePath());
    if (!folder.isDir())
        return QString("\"%1\" is a file, not a folder.").arg(folder.filePath());
    return {};
}

static void put16(uchar* p, quint16 v)
{
    qToLittleEndian(v, p);
}

static void put32(uchar* p, quint32 v)
{
    qToLittleEndian(v, p);
}

bool SavePicture(const QImage& image, const QString& path, QString* error)
{
    if (image.isNull())
        return failSave(path, "there is no picture to save.", error);
    if (path.isEmpty())
        return failSave(path, "no file name was given.", error);
    if (QFileInfo(path).isDir())
        return failSave(path, "it is a folder.", error);
    const QString folder = folderFault(path);
    if (!folder.isEmpty())
        return failSave(path, folder, error);

    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const qint64 width = rgb.width(), height = rgb.height();
    const qint64 rowBytes = (width * 3 + 3) / 4 * 4; // each row padded to four bytes
    const qint64 pixelBytes = rowBytes * height;
    constexpr qint64 HeaderBytes = 54;
    if (HeaderBytes + pixelBytes > 0xffffffffLL)
        return failSave(path, "the picture is too large for a bitmap file.", error);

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

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failSave(path, QString("the file cannot be created (%1).").arg(file.errorString()),
                        error);
    bool written = file.write(reinterpret_cast<const char*>(header), HeaderBytes) == HeaderBytes;
    QByteArray row(rowBytes, '\0');
    uchar* out = reinterpret_cast<uchar*>(row.data());
    for (qint64 y = height - 1; written && y >= 0; --y) {
        const QRgb* in = reinterpret_cast<const QRgb*>(rgb.constScanLine(int(y)));
        for (qint64 x = 0; x < width; ++x) {
            out[3 * x] = uchar(qBlue(in[x]));
            out[3 * x + 1] = uchar(qGreen(in[x]));
            out[3 * x + 2] = uchar(qRed(in[x]));
        }
        written = file.write(row) == rowBytes;
    }
    if (!written) {
        const QString why = file.errorString();
        file.cancelWriting();
        return failSave(path, QString("writing failed, the disk may be full (%1).").arg(why),
                        error);
    }
    // Only a complete file replaces the old one.
    if (!file.commit())
        return failSave(path, QString("the file could not be completed (%1).").arg(file.errorString()),
                        error);
    if (error)
        error->clear();
    return true;
}
