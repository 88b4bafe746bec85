// Long loads and saves tell how far they have come and stop when cancelled:
// every decoder counts its rows to the end, and once cancelled part-way stops
// within a row or a read, giving nothing; a cancelled save leaves the old file
// as it was and nothing beside it.

#include "support/TestPictures.h"

#include "core/files/PictureFile.h"
#include "core/picture/BandPool.h"
#include "core/picture/Progress.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstdio>
#include <functional>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <vector>

namespace {

constexpr int Width = 512, Height = 4096;

QByteArray written(const QImage& picture, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    EXPECT_TRUE(writer.write(picture)) << format;
    return bytes;
}

QByteArray interlacedPng(const QImage& picture)
{
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, size_t size) {
            static_cast<QByteArray*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), qsizetype(size));
        },
        nullptr);
    png_set_IHDR(png, info, picture.width(), picture.height(), 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_ADAM7,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_bgr(png);
    png_write_info(png, info);
    std::vector<png_bytep> rows;
    for (int y = 0; y < picture.height(); ++y)
        rows.push_back(const_cast<png_bytep>(picture.constScanLine(y)));
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// A picture that the formats' compression makes small, so that the file is
// read in a few pieces and only the decoder's own looks at each row can stop it.
QImage smooth()
{
    QImage picture(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            picture.setPixel(x, y, qRgb(x / 2, y / 16, 128));
    return picture;
}

// Bands of 256 colours, interlaced or not.
QByteArray gif(bool interlaced)
{
    QByteArray bytes;
    int error = 0;
    GifFileType* out = EGifOpen(&bytes, [](GifFileType* g, const GifByteType* data, int size) {
        static_cast<QByteArray*>(g->UserData)->append(reinterpret_cast<const char*>(data), size);
        return size;
    }, &error);
    std::vector<GifColorType> colours(256);
    for (int i = 0; i < 256; ++i)
        colours[size_t(i)] = {GifByteType(i), GifByteType(255 - i), GifByteType(i * 7)};
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    EGifPutScreenDesc(out, Width, Height, 8, 0, map);
    EGifPutImageDesc(out, 0, 0, Width, Height, interlaced, nullptr);
    std::vector<GifPixelType> line(Width);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x)
            line[size_t(x)] = GifPixelType(y / 16);
        EGifPutLine(out, line.data(), Width);
    }
    GifFreeMapObject(map);
    EGifCloseFile(out, &error);
    return bytes;
}

// Each row a run of each of two colours, then one pixel given by itself.
QByteArray rle8()
{
    QByteArray bytes(54 + 8, '\0');
    uchar* b = reinterpret_cast<uchar*>(bytes.data());
    b[0] = 'B';
    b[1] = 'M';
    qToLittleEndian<quint32>(54 + 8, b + 10);
    qToLittleEndian<quint32>(40, b + 14);
    qToLittleEndian<qint32>(Width, b + 18);
    qToLittleEndian<qint32>(Height, b + 22);
    qToLittleEndian<quint16>(1, b + 26);
    qToLittleEndian<quint16>(8, b + 28);
    qToLittleEndian<quint32>(1, b + 30); // RLE8
    qToLittleEndian<quint32>(2, b + 46); // colours
    b[54 + 2] = 255;                    // the second is red
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x + 255 <= Width; x += 255)
            bytes.append(char(255)).append(char((x / 255 + y) & 1));
        bytes.append(char(0)).append(char(0)); // end of the row
    }
    return bytes.append(char(0)).append(char(1));
}

// One image held as PNG data.
QByteArray icon(const QByteArray& png)
{
    QByteArray bytes(6 + 16, '\0');
    uchar* b = reinterpret_cast<uchar*>(bytes.data());
    qToLittleEndian<quint16>(1, b + 2);
    qToLittleEndian<quint16>(1, b + 4);
    qToLittleEndian<quint16>(32, b + 6 + 6);
    qToLittleEndian<quint32>(quint32(png.size()), b + 6 + 8);
    qToLittleEndian<quint32>(6 + 16, b + 6 + 12);
    return bytes + png;
}

struct Fixture {
    const char* what;
    QByteArray bytes;
};

std::vector<Fixture> everyFormat()
{
    const QImage picture = smooth();
    return {
        {"bitmap", written(picture, "bmp")},
        {"run-length bitmap", rle8()},
        {"PNG", written(picture, "png")},
        {"interlaced PNG", interlacedPng(picture.convertToFormat(QImage::Format_ARGB32))},
        {"JPEG", written(picture, "jpeg")},
        {"progressive JPEG", written(picture, "jpeg", true)},
        {"GIF", gif(false)},
        {"interlaced GIF", gif(true)},
        {"icon", icon(written(picture, "png"))},
    };
}

// Cancels itself once the work has come a quarter of the way.
class CancelledAtAQuarter : public Progress
{
protected:
    void Reported() override
    {
        if (Fraction() >= 0.25)
            Cancel();
    }
};

class LoadSaveProgress : public testing::Test
{
protected:
    QString file(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile out(path);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        return path;
    }
    QTemporaryDir dir;
    BandPool pool{4, 4};
};

TEST_F(LoadSaveProgress, EveryLoadCountsToItsEndAndStopsSoonOnceCancelled)
{
    for (const auto& [what, bytes] : everyFormat()) {
        const QString path = file(what, bytes);
        Progress whole;
        QString error;
        EXPECT_FALSE(LoadPicture(path, pool, &error, &whole).isNull()) << what << ": " << error;
        EXPECT_GE(whole.Fraction(), 0.95) << what;

        CancelledAtAQuarter cancelled;
        EXPECT_TRUE(LoadPicture(path, pool, &error, &cancelled).isNull()) << what;
        EXPECT_EQ(error, QString("Cannot open \"%1\": the load was cancelled.").arg(path)) << what;
        // Within a read of each band: the bitmap's four each end the one they are on.
        EXPECT_LT(cancelled.Fraction(), 0.45) << what;

        // So does a picture from the clipboard.
        CancelledAtAQuarter pasted;
        EXPECT_TRUE(DecodePicture(bytes, pool, &error, &pasted).isNull()) << what;
        EXPECT_EQ(error, "the load was cancelled.") << what;
    }
}

TEST_F(LoadSaveProgress, ACancelledSaveLeavesTheOldFileAndNothingElse)
{
    BandPool one(1); // the pieces in turn, so that a quarter is a few of them
    const QImage picture = MixedPicture(1024, 4096, 5);
    const QString over = file("old.bmp", "what was there");
    const QString fresh = dir.filePath("new.bmp");
    for (const QString& path : {over, fresh}) {
        CancelledAtAQuarter cancelled;
        QString error;
        EXPECT_FALSE(SavePicture(picture, path, one, &error, &cancelled));
        EXPECT_EQ(error, SaveFailure(path, "the save was cancelled."));
        EXPECT_LT(cancelled.Fraction(), 0.45);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"old.bmp"}));
        QFile old(over);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        EXPECT_EQ(old.readAll(), "what was there");
    }
    Progress whole;
    ASSERT_TRUE(SavePicture(picture, fresh, pool, nullptr, &whole));
    EXPECT_EQ(whole.Fraction(), 1.0);
    EXPECT_EQ(FirstDifference(LoadPicture(fresh, nullptr), picture), "");
}

} // namespace
