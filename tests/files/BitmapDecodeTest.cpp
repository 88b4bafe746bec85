// Windows bitmaps through the picture load: channels of fewer or more than 8
// bits come out at full scale, every layout of palette indices, blue green
// red and 32 bits gives the pixels Qt's own reader gives, read on one thread
// or in many bands, and an alpha channel of zeroes counts as unused.

#include "core/files/PictureFile.h"
#include "core/picture/BandPool.h"
#include "core/picture/UsableCpus.h"
#include "support/TestPictures.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

void putLe(QByteArray& bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char(value >> 8 * i));
}

struct Layout {
    const char* what;
    int infoSize; // 12, 40 or 124
    int bits;
    int compression;
    std::vector<quint32> masks; // after a 40-byte header, or in a 124-byte one with alpha
    int colours;                // of the palette
};

// The file: headers, bit fields or palette, then the rows as given, in the file's order.
QByteArray bitmapFile(const Layout& l, qint32 width, qint32 height, const QByteArray& palette, const QByteArray& rows)
{
    QByteArray info;
    putLe(info, l.infoSize, 4);
    if (l.infoSize == 12) {
        putLe(info, quint32(width), 2);
        putLe(info, quint32(height), 2);
        putLe(info, 1, 2);
        putLe(info, l.bits, 2);
    } else {
        for (const quint32 v : {quint32(width), quint32(height)})
            putLe(info, v, 4);
        putLe(info, 1, 2);
        putLe(info, l.bits, 2);
        for (const quint32 v : {quint32(l.compression), quint32(rows.size()), 3780u, 3780u, quint32(l.colours), 0u})
            putLe(info, v, 4);
        if (l.infoSize == 40)
            for (const quint32 mask : l.masks)
                putLe(info, mask, 4);
        else {
            for (int i = 0; i < 4; ++i)
                putLe(info, i < int(l.masks.size()) ? l.masks[i] : 0, 4);
            info.append(QByteArray(l.infoSize - 56, '\0'));
        }
    }
    const quint32 offset = quint32(14 + info.size() + palette.size());
    QByteArray file("BM");
    putLe(file, offset + quint32(rows.size()), 4);
    putLe(file, 0, 4);
    putLe(file, offset, 4);
    return file + info + palette + rows;
}

QImage load(const QString& path, BandPool& pool)
{
    QString error;
    const QImage picture = LoadPicture(path, pool, &error);
    EXPECT_FALSE(picture.isNull()) << error;
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    return picture;
}

// One row of three pixels: white, black and one between, each channel at full
// scale, none and a value of its own, so a channel widened wrongly, shifted
// into another or taken from the wrong bits shows.
struct Channels {
    Layout layout;
    quint32 pixels[3];
    QRgb between;
};

void PrintTo(const Channels& c, std::ostream* out)
{
    *out << c.layout.what;
}

class BitmapChannels : public testing::TestWithParam<Channels> {};

TEST_P(BitmapChannels, WhiteBlackAndBetweenAtFullScale)
{
    const Channels& c = GetParam();
    QByteArray row;
    for (const quint32 pixel : c.pixels)
        putLe(row, pixel, c.layout.bits / 8);
    row.append(QByteArray((4 - row.size() % 4) % 4, '\0'));
    QTemporaryDir dir;
    const QString path = dir.filePath("channels.bmp");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bitmapFile(c.layout, 3, 1, {}, row));
    file.close();
    BandPool pool(1);
    const QImage picture = load(path, pool);
    ASSERT_EQ(picture.size(), QSize(3, 1));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(255, 255, 255)) << std::hex << picture.pixel(0, 0);
    EXPECT_EQ(picture.pixel(1, 0), qRgb(0, 0, 0)) << std::hex << picture.pixel(1, 0);
    EXPECT_EQ(picture.pixel(2, 0), c.between) << std::hex << picture.pixel(2, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, BitmapChannels,
    testing::Values(
        // Red 16, green 8, blue 4 of 31: their 5 bits, then their 3 highest again.
        Channels{{"5-5-5", 40, 16, 0, {}, 0}, {0x7fff, 0, 16 << 10 | 8 << 5 | 4}, qRgb(0x84, 0x42, 0x21)},
        Channels{{"5-5-5 in bit fields", 40, 16, 3, {0x7c00, 0x03e0, 0x001f}, 0},
                 {0x7fff, 0, 16 << 10 | 8 << 5 | 4}, qRgb(0x84, 0x42, 0x21)},
        // Green 32 of 63: 100000, then 10.
        Channels{{"5-6-5", 40, 16, 3, {0xf800, 0x07e0, 0x001f}, 0},
                 {0xffff, 0, 16 << 11 | 32 << 5 | 4}, qRgb(0x84, 0x82, 0x21)},
        // Blue, green, red from the low bits up, 10 bits each: their 8 highest.
        Channels{{"10-10-10, blue highest", 40, 32, 3, {0x000003ff, 0x000ffc00, 0x3ff00000}, 0},
                 {0x3fffffff, 0, 128u << 20 | 256u << 10 | 512u}, qRgb(128, 64, 32)},
        // Red 15 over white at alpha 8 of 15 (0x88): green and blue are white's share, 0x77.
        Channels{{"4-4-4-4 with alpha", 124, 16, 3, {0x0f00, 0x00f0, 0x000f, 0xf000}, 0},
                 {0xffff, 0xf000, 0x8f00}, qRgb(255, 0x77, 0x77)}));

// The layouts Qt's reader reads true: palettes, full ones and short ones (an
// index past the end is black, but for a 1-bit bitmap's second colour, white),
// blue green red, and 32 bits with the fourth byte unused or, where a long
// header's alpha mask names it, alpha over white.
TEST(BitmapLayouts, GiveQtsPixelsOnOneThreadAndInBands)
{
    const Layout layouts[] = {
        {"1 bit", 40, 1, 0, {}, 0},
        {"1 bit, one colour", 40, 1, 0, {}, 1},
        {"4 bits", 40, 4, 0, {}, 0},
        {"4 bits, five colours", 40, 4, 0, {}, 5},
        {"8 bits", 40, 8, 0, {}, 0},
        {"8 bits, forty colours", 40, 8, 0, {}, 40},
        {"8 bits, core header", 12, 8, 0, {}, 0},
        {"24 bits", 40, 24, 0, {}, 0},
        {"24 bits, core header", 12, 24, 0, {}, 0},
        {"32 bits", 40, 32, 0, {}, 0},
        {"32 bits, alpha mask", 124, 32, 0, {0, 0, 0, 0xff000000}, 0},
        {"32 bits in bit fields, alpha", 124, 32, 3, {0xff0000, 0xff00, 0xff, 0xff000000}, 0},
    };
    // Rows of odd lengths, and enough of them to make several bands.
    constexpr int Width = 37, Rows = 53;
    BandPool oneThread(1), bands(UsableCpus(), 7);
    std::mt19937 rng(21);
    QTemporaryDir dir;
    for (const Layout& l : layouts)
        for (const int height : {Rows, -Rows}) {
            if (l.infoSize == 12 && height < 0)
                continue; // the core header has no rows top down
            const int colours = l.bits > 8 ? 0 : l.colours ? l.colours : 1 << l.bits;
            QByteArray palette, rows;
            for (int i = 0; i < colours * (l.infoSize == 12 ? 3 : 4); ++i)
                palette.append(char(rng()));
            for (int i = 0; i < (Width * l.bits + 31) / 32 * 4 * Rows; ++i)
                rows.append(char(rng()));
            const QString path = dir.filePath(QString("%1 %2.bmp").arg(l.what).arg(height));
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bitmapFile(l, Width, height, palette, rows));
            file.close();

            QImage qts = QImageReader(path, "bmp").read();
            ASSERT_FALSE(qts.isNull()) << path;
            if (qts.hasAlphaChannel()) { // over white
                qts = qts.convertToFormat(QImage::Format_ARGB32);
                for (int y = 0; y < qts.height(); ++y)
                    for (int x = 0; x < qts.width(); ++x) {
                        const QRgb p = qts.pixel(x, y);
                        const auto over = [a = qAlpha(p)](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
                        qts.setPixel(x, y, qRgb(over(qRed(p)), over(qGreen(p)), over(qBlue(p))));
                    }
            }
            qts = qts.convertToFormat(QImage::Format_RGB32);
            EXPECT_EQ(FirstDifference(load(path, oneThread), qts), "") << l.what << ", height " << height;
            EXPECT_EQ(FirstDifference(load(path, bands), qts), "") << l.what << ", height " << height << ", in bands";
        }
}

// An alpha channel at 0 in every pixel, as many writers leave it, counts as
// unused: the colours show, opaque. One pixel of any other alpha keeps the
// channel: the picture over white.
TEST(BitmapAlpha, ZeroEverywhereCountsAsUnused)
{
    struct Case {
        const char* name;
        QRgb pixels[3];
    };
    const Case cases[] = {
        {"seed/alpha_zero_16.bmp", {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0x88, 0x88, 0x88)}},
        {"seed/alpha_zero_32.bmp", {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0x80, 0x80, 0x80)}},
        // Green at alpha 0x80 between two pixels of alpha 0.
        {"seed/alpha_one_32.bmp", {qRgb(255, 255, 255), qRgb(127, 255, 127), qRgb(255, 255, 255)}},
    };
    BandPool pool(1);
    for (const Case& c : cases) {
        const QImage picture = load(QString(TEST_DATA_DIR) + "/" + c.name, pool);
        ASSERT_EQ(picture.size(), QSize(3, 1)) << c.name;
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(picture.pixel(x, 0), c.pixels[x]) << c.name << ", pixel " << x << ": " << std::hex
                                                        << picture.pixel(x, 0);
    }
}

} // namespace
