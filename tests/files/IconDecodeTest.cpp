// Icons through the picture load: the image a user wants of several, bitmaps
// of every kind the bitmap decoder reads with the icon's mask over them, and
// the icons Qt's own reader read right giving the pixels they gave before.

#include "core/files/PictureFile.h"
#include "support/TestPictures.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

QString dataFile(const QString& name)
{
    return QString(TEST_DATA_DIR) + "/" + name;
}

void putLe(QByteArray& bytes, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes.append(char(value >> 8 * i));
}

// An image of an icon held as a bitmap: a 40-byte info header of twice the
// height, the palette, the rows bottom up, then the mask's rows.
QByteArray iconBitmap(int width, int height, int bits, const QByteArray& palette, const QByteArray& rows,
                      const QByteArray& mask)
{
    QByteArray data;
    for (const quint32 v : {40u, quint32(width), quint32(2 * height)})
        putLe(data, v, 4);
    putLe(data, 1, 2);
    putLe(data, bits, 2);
    for (const quint32 v : {0u, quint32(rows.size() + mask.size()), 0u, 0u, quint32(palette.size() / 4), 0u})
        putLe(data, v, 4);
    return data + palette + rows + mask;
}

struct IconImage {
    int side;       // as the directory gives it
    int bits;       // the same
    int colours;    // the same
    QByteArray data;
};

QByteArray iconFile(const std::vector<IconImage>& images)
{
    QByteArray file;
    for (const int v : {0, 1, int(images.size())})
        putLe(file, quint32(v), 2);
    quint32 offset = quint32(6 + 16 * images.size());
    for (const IconImage& i : images) {
        file.append(char(i.side % 256)).append(char(i.side % 256)).append(char(i.colours)).append('\0');
        putLe(file, 1, 2);
        putLe(file, quint32(i.bits), 2);
        putLe(file, quint32(i.data.size()), 4);
        putLe(file, offset, 4);
        offset += quint32(i.data.size());
    }
    for (const IconImage& i : images)
        file += i.data;
    return file;
}

QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

QImage load(const QString& path)
{
    QString error;
    const QImage picture = LoadPicture(path, &error);
    EXPECT_FALSE(picture.isNull()) << path << ": " << error;
    return picture;
}

// A side x side image of one colour at 8, 24 or 32 bits (opaque), nothing masked.
QByteArray solid(int side, int bits, QRgb colour)
{
    const int rowBytes = (side * bits + 31) / 32 * 4;
    QByteArray palette, rows;
    if (bits == 8)
        putLe(palette, colour, 4);
    for (int y = 0; y < side; ++y) {
        QByteArray row;
        for (int x = 0; x < side; ++x)
            putLe(row, bits == 8 ? 0 : colour | 0xff000000u, bits == 8 ? 1 : bits / 8);
        rows += row + QByteArray(rowBytes - row.size(), '\0');
    }
    return iconBitmap(side, side, bits, palette, rows, QByteArray((side + 31) / 32 * 4 * side, '\0'));
}

TEST(IconChoice, TheLargestImageThenTheDeepestThenTheFirst)
{
    const QRgb red = qRgb(255, 0, 0), green = qRgb(0, 255, 0), blue = qRgb(0, 0, 255);
    struct Case {
        const char* what;
        std::vector<IconImage> images;
        QSize size;
        QRgb shown;
    };
    const Case cases[] = {
        {"the deeper of one size, second", {{16, 8, 0, solid(16, 8, red)}, {16, 32, 0, solid(16, 32, blue)}}, {16, 16}, blue},
        {"the deeper of one size, first", {{16, 32, 0, solid(16, 32, blue)}, {16, 8, 0, solid(16, 8, red)}}, {16, 16}, blue},
        {"the larger before the deeper", {{16, 32, 0, solid(16, 32, blue)}, {24, 8, 0, solid(24, 8, green)}}, {24, 24}, green},
        {"the first of two alike", {{16, 24, 0, solid(16, 24, red)}, {16, 24, 0, solid(16, 24, blue)}}, {16, 16}, red},
        // No depth given, but 16 colours: 4 bits; no depth and no colours: 256, 8 bits.
        {"a depth told by the colours", {{16, 0, 16, solid(16, 8, red)}, {16, 8, 0, solid(16, 8, blue)}}, {16, 16}, blue},
        {"no depth and no colours", {{16, 24, 0, solid(16, 24, red)}, {16, 0, 0, solid(16, 8, blue)}}, {16, 16}, red},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QImage picture = load(write(dir, "choice.ico", iconFile(c.images)));
        EXPECT_EQ(picture.size(), c.size) << c.what;
        EXPECT_EQ(picture.pixel(3, 3), c.shown) << c.what << ": " << std::hex << picture.pixel(3, 3);
    }
}

// A bitmap behind a 108- or 124-byte header, which Qt's reader read 84 bytes too
// early, opens in an icon as it does as a bitmap file: alpha over white, the
// mask letting nothing through.
TEST(IconBitmaps, LongHeadersGiveWhatTheBitmapFileGives)
{
    struct Case {
        const char* icon;
        const char* bitmap;
        QPoint at;
        QRgb expected;
    };
    const Case cases[] = {
        {"seed/v4_in_icon.ico", "seed/v4.bmp", {0, 0}, qRgb(255, 0, 0)},
        {"seed/v4_in_icon.ico", "seed/v4.bmp", {2, 1}, qRgb(128, 128, 128)},
        {"seed/v5_in_icon.ico", "seed/v5_alpha.bmp", {1, 0}, qRgb(127, 255, 127)}, // green at alpha 0x80
        {"seed/v5_in_icon.ico", "seed/v5_alpha.bmp", {2, 0}, qRgb(255, 255, 255)}, // alpha 0
    };
    for (const Case& c : cases) {
        const QImage icon = load(dataFile(c.icon)), bitmap = load(dataFile(c.bitmap));
        EXPECT_EQ(FirstDifference(icon, bitmap), "") << c.icon;
        EXPECT_EQ(icon.pixel(c.at), c.expected) << c.icon << ": " << std::hex << icon.pixel(c.at);
    }
}

// The mask over every bitmap without alpha: 16 bits a pixel (5-5-5), which
// Qt's reader did not read, 24 bits, whose mask it passed over, and 32 bits
// whose alpha is 0 everywhere, which counts as unused.
TEST(IconBitmaps, TheMaskShowsWhiteThroughBitmapsOfEveryKind)
{
    // Two pixels a row, two rows; the mask lets the top right one through.
    const QByteArray mask = QByteArray::fromHex("00000000" "40000000");
    struct Case {
        const char* what;
        int bits;
        QByteArray rows; // bottom up
        QRgb topLeft;
    };
    QByteArray zeroAlpha, fiveFiveFive, blueGreenRed;
    for (const quint32 p : {0x00112233u, 0x00445566u, 0x00778899u, 0x00aabbccu})
        putLe(zeroAlpha, p, 4);
    for (const quint32 p : {0x112233u, 0x445566u, 0x778899u, 0xaabbccu}) {
        putLe(blueGreenRed, p, 3);
        if (blueGreenRed.size() % 8 == 6)
            blueGreenRed.append(2, '\0'); // a row's padding
    }
    for (const quint32 p : {0x7c00u, 0x03e0u, 0x001fu, 0x7fffu})
        putLe(fiveFiveFive, p, 2);
    const Case cases[] = {
        {"32 bits, alpha 0 everywhere", 32, zeroAlpha, qRgb(0x77, 0x88, 0x99)},
        {"16 bits", 16, fiveFiveFive, qRgb(0, 0, 255)},
        {"24 bits", 24, blueGreenRed, qRgb(0x77, 0x88, 0x99)},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QImage picture = load(write(dir, "masked.ico", iconFile({{2, c.bits, 0, iconBitmap(2, 2, c.bits, {}, c.rows, mask)}})));
        ASSERT_EQ(picture.size(), QSize(2, 2)) << c.what;
        EXPECT_EQ(picture.pixel(0, 0), c.topLeft) << c.what << ": " << std::hex << picture.pixel(0, 0);
        EXPECT_EQ(picture.pixel(1, 0), qRgb(255, 255, 255)) << c.what;
        EXPECT_NE(picture.pixel(0, 1), qRgb(255, 255, 255)) << c.what;
    }
}

// Icons of 40-byte headers, which Qt's reader read right, at every depth it
// read, with random pixels and masks: the pixels it gave, over white. It passed
// over the mask of 24 bits (there none is set) and 32 (which has alpha), and its
// 32-bit pixels went through premultiplied alpha and back, which rounds: there, within 1.
TEST(IconBitmaps, TheIconsQtReadRightGiveItsPixels)
{
    constexpr int Width = 37, Height = 37; // the directory gives one side for both
    std::mt19937 rng(28);
    QTemporaryDir dir;
    for (const int bits : {1, 4, 8, 24, 32}) {
        const int colours = bits <= 8 ? 1 << bits : 0;
        QByteArray palette, rows, mask;
        for (int i = 0; i < colours * 4; ++i)
            palette.append(char(rng()));
        for (int i = 0; i < (Width * bits + 31) / 32 * 4 * Height; ++i)
            rows.append(char(rng()));
        for (int i = 0; i < (Width + 31) / 32 * 4 * Height; ++i)
            mask.append(char(bits == 24 || rng() % 4 ? 0 : rng())); // mostly shown
        const QString path = write(dir, QString("%1 bits.ico").arg(bits),
                                   iconFile({{Width, bits, 0, iconBitmap(Width, Height, bits, palette, rows, mask)}}));
        QImageReader reader(path, "ico");
        QImage qts = reader.read().convertToFormat(QImage::Format_ARGB32);
        if (qts.isNull()) { ADD_FAILURE() << bits << " bits: " << reader.errorString(); continue; }
        const QImage ours = load(path);
        ASSERT_EQ(ours.size(), qts.size()) << bits;
        int worst = 0;
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                const QRgb q = qts.pixel(x, y), o = ours.pixel(x, y);
                const auto over = [a = qAlpha(q)](int c) { return (c * a + 255 * (255 - a) + 127) / 255; };
                worst = std::max({worst, std::abs(over(qRed(q)) - qRed(o)), std::abs(over(qGreen(q)) - qGreen(o)),
                                  std::abs(over(qBlue(q)) - qBlue(o))});
            }
        EXPECT_LE(worst, bits == 32 ? 1 : 0) << bits << " bits";
    }
}

} // namespace
