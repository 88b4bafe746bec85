// The picture load and the picture save: what each format gives, damaged and
// foreign files ending in a clean failure, files that are no regular files,
// memory that cannot be had, the bitmap's exact bytes, and a failed save
// leaving the old file alone.

#include "support/AddressSpace.h"
#include "support/BitmapBytes.h"
#include "support/ChildProcess.h"

#include "core/files/PictureFile.h"
#include "core/picture/BandPool.h"
#include "core/picture/UsableCpus.h"
#include "support/TestPictures.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <csetjmp>
#include <csignal>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <jpeglib.h>
#include <png.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

QString dataFile(const QString& name)
{
    return QString(TEST_DATA_DIR) + "/" + name;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path;
    return f.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

quint32 le32(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

quint16 le16(const QByteArray& b, int at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}

// Pixels are compared exactly where the format is lossless and within a margin for JPEG.
struct GoodFile {
    const char* name;
    QSize size;
    QPoint at;
    QRgb expected;
    int tolerance;
};

class LoadGood : public testing::TestWithParam<GoodFile> {};

TEST_P(LoadGood, GivesRgb32PictureOfItsSize)
{
    const GoodFile& c = GetParam();
    QString error = "left over";
    const QImage picture = LoadPicture(dataFile(c.name), &error);
    ASSERT_FALSE(picture.isNull()) << error;
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(picture.format(), QImage::Format_RGB32);
    EXPECT_EQ(picture.size(), c.size);
    const QRgb p = picture.pixel(c.at);
    EXPECT_EQ(qAlpha(p), 255);
    EXPECT_NEAR(qRed(p), qRed(c.expected), c.tolerance) << std::hex << p;
    EXPECT_NEAR(qGreen(p), qGreen(c.expected), c.tolerance) << std::hex << p;
    EXPECT_NEAR(qBlue(p), qBlue(c.expected), c.tolerance) << std::hex << p;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, LoadGood,
    testing::Values(
        GoodFile{"seed/tiny.bmp", {3, 2}, {2, 0}, qRgb(0, 0, 255), 0},
        GoodFile{"seed/tiny.bmp", {3, 2}, {2, 1}, qRgb(128, 128, 128), 0},
        GoodFile{"seed/tiny.jpg", {8, 8}, {4, 4}, qRgb(0x33, 0x66, 0xcc), 6},
        // First frame of the animation, its transparent pixel over white.
        GoodFile{"seed/anim.gif", {4, 4}, {1, 1}, qRgb(255, 0, 0), 0},
        GoodFile{"seed/anim.gif", {4, 4}, {0, 0}, qRgb(255, 255, 255), 0},
        // The larger of the icon's two images, though it comes second.
        GoodFile{"seed/two_sizes.ico", {32, 32}, {5, 5}, qRgb(255, 255, 0), 0},
        // Of two images of one size, the deeper, though it comes second.
        GoodFile{"seed/two_depths.ico", {16, 16}, {5, 5}, qRgb(0, 0, 255), 0},
        // The same, the images held as PNG data.
        GoodFile{"seed/png_in_icon.ico", {32, 32}, {5, 5}, qRgb(255, 255, 0), 0},
        // Half-transparent black over white.
        GoodFile{"seed/half_alpha.png", {2, 2}, {0, 0}, qRgb(128, 128, 128), 1},
        // Stored 4 x 2 with its blue pixel top left; turned clockwise it is top right.
        GoodFile{"photo_rotated.jpg", {2, 4}, {1, 0}, qRgb(0, 0, 255), 40},
        GoodFile{"photo_rotated.jpg", {2, 4}, {0, 3}, qRgb(255, 0, 0), 40},
        GoodFile{"seed/cmyk.jpg", {8, 8}, {4, 4}, qRgb(0x33, 0x66, 0xcc), 6},
        GoodFile{"seed/grey.jpg", {8, 8}, {4, 4}, qRgb(128, 128, 128), 2},
        // Rows 1, 4 and 7 come from the fourth, second and fourth of the interlaced passes.
        GoodFile{"seed/interlaced.gif", {2, 8}, {0, 1}, qRgb(255, 165, 0), 0},
        GoodFile{"seed/interlaced.gif", {2, 8}, {1, 4}, qRgb(0, 255, 255), 0},
        GoodFile{"seed/interlaced.gif", {2, 8}, {1, 7}, qRgb(0, 0, 0), 0},
        // The screen is 4 x 4; its image only the bottom right 2 x 2.
        GoodFile{"seed/offset_frame.gif", {4, 4}, {3, 3}, qRgb(255, 0, 0), 0},
        GoodFile{"seed/offset_frame.gif", {4, 4}, {1, 1}, qRgb(255, 255, 255), 0},
        // 16 bits a channel, each 8-bit value v stored as v * 257.
        GoodFile{"seed/deep.png", {2, 2}, {1, 1}, qRgb(0x33, 0x66, 0xcc), 0},
        GoodFile{"seed/deep.png", {2, 2}, {0, 0}, qRgb(0x33, 0x66, 0x99), 0},
        // Run-length bitmaps: runs, pixels one by one, a move that skips to the top row.
        GoodFile{"seed/rle8.bmp", {5, 3}, {1, 2}, qRgb(255, 0, 0), 0},
        GoodFile{"seed/rle8.bmp", {5, 3}, {3, 2}, qRgb(0, 0, 255), 0},
        GoodFile{"seed/rle8.bmp", {5, 3}, {4, 2}, qRgb(0, 255, 0), 0},
        GoodFile{"seed/rle8.bmp", {5, 3}, {4, 0}, qRgb(0, 0, 255), 0},
        GoodFile{"seed/rle8.bmp", {5, 3}, {2, 0}, qRgb(255, 255, 255), 0},
        GoodFile{"seed/rle8.bmp", {5, 3}, {4, 1}, qRgb(255, 255, 255), 0},
        GoodFile{"seed/rle4.bmp", {5, 3}, {1, 2}, qRgb(255, 0, 0), 0},
        GoodFile{"seed/rle4.bmp", {5, 3}, {3, 2}, qRgb(0, 0, 255), 0},
        GoodFile{"seed/rle4.bmp", {5, 3}, {4, 2}, qRgb(0, 255, 0), 0},
        GoodFile{"seed/rle4.bmp", {5, 3}, {3, 0}, qRgb(0, 0, 255), 0},
        GoodFile{"seed/rle4.bmp", {5, 3}, {0, 0}, qRgb(255, 255, 255), 0}));

// photo_rotated.jpg with each Exif orientation in turn: its stored 4 x 2 pixels,
// blue top left and red bottom right, come upright as the tag says; a value
// outside 1 to 8 leaves them as stored.
TEST(LoadJpeg, EachExifOrientationTurnsThePictureAsItSays)
{
    struct Turn {
        int orientation;
        QSize size;
        QPoint blue, red;
    };
    const Turn turns[] = {
        {1, {4, 2}, {0, 0}, {3, 1}}, {2, {4, 2}, {3, 0}, {0, 1}}, {3, {4, 2}, {3, 1}, {0, 0}},
        {4, {4, 2}, {0, 1}, {3, 0}}, {5, {2, 4}, {0, 0}, {1, 3}}, {6, {2, 4}, {1, 0}, {0, 3}},
        {7, {2, 4}, {1, 3}, {0, 0}}, {8, {2, 4}, {0, 3}, {1, 0}}, {9, {4, 2}, {0, 0}, {3, 1}},
    };
    QByteArray bytes = readAll(dataFile("photo_rotated.jpg"));
    // The orientation entry, little-endian: tag 0x112, a SHORT, one of them, then the value.
    const qsizetype entry = bytes.indexOf(QByteArrayView("\x12\x01\x03\x00\x01\x00\x00\x00", 8));
    ASSERT_GT(entry, 0);
    QTemporaryDir dir;
    for (const Turn& t : turns) {
        bytes[entry + 8] = char(t.orientation);
        const QString path = dir.filePath(QString("turned%1.jpg").arg(t.orientation));
        writeAll(path, bytes);
        QString error;
        const QImage picture = LoadPicture(path, &error);
        ASSERT_FALSE(picture.isNull()) << error;
        EXPECT_EQ(picture.size(), t.size) << t.orientation;
        const QRgb blue = picture.pixel(t.blue), red = picture.pixel(t.red);
        EXPECT_TRUE(qBlue(blue) > 200 && qRed(blue) < 60) << t.orientation << ": " << std::hex << blue;
        EXPECT_TRUE(qRed(red) > 200 && qBlue(red) < 60) << t.orientation << ": " << std::hex << red;
    }
}

// Bytes that are no marker between a JPEG's markers before its first scan, as
// some cameras and editors leave them, are passed over; inside the scans they
// are damaged data (LoadBadReason).
TEST(LoadJpeg, StrayBytesBeforeTheFirstScanArePassedOver)
{
    QString error;
    const QImage stray = LoadPicture(dataFile("seed/stray_before_dqt.jpg"), &error);
    ASSERT_FALSE(stray.isNull()) << error;
    EXPECT_EQ(FirstDifference(stray, LoadPicture(dataFile("seed/tiny.jpg"), nullptr)), "");
}

// A 16 x 16 progressive JPEG of one colour, in 1 + 3 x 63 x steps
// scans: the DC of all three components, then each AC coefficient of each
// component on its own, its bits in that many steps.
QByteArray progressiveJpeg(int steps)
{
    std::vector<jpeg_scan_info> scans{{3, {0, 1, 2, 0}, 0, 0, 0, 0}};
    for (int c = 0; c < 3; ++c)
        for (int k = 1; k < 64; ++k)
            for (int low = steps - 1; low >= 0; --low)
                scans.push_back({1, {c, 0, 0, 0}, k, k, low == steps - 1 ? 0 : low + 1, low});
    jpeg_compress_struct info{};
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = info.image_height = 16;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 95, TRUE);
    info.scan_info = scans.data();
    info.num_scans = int(scans.size());
    jpeg_start_compress(&info, TRUE);
    uchar row[16 * 3];
    for (int x = 0; x < 16; ++x)
        row[3 * x] = 0x33, row[3 * x + 1] = 0x66, row[3 * x + 2] = 0xcc;
    for (JSAMPROW at = row; info.next_scanline < info.image_height;)
        jpeg_write_scanlines(&info, &at, 1);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray bytes(reinterpret_cast<const char*>(out), qsizetype(size));
    free(out);
    return bytes;
}

// How many scans libjpeg itself finds in a JPEG it decodes to the end without
// a warning, or -1.
int scansLibjpegReads(const QByteArray& bytes)
{
    struct Errors {
        jpeg_error_mgr manager;
        std::jmp_buf stop;
    } errors;
    jpeg_decompress_struct info{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = [](j_common_ptr i) { std::longjmp(reinterpret_cast<Errors*>(i->err)->stop, 1); };
    jpeg_create_decompress(&info);
    int scans = -1;
    if (!setjmp(errors.stop)) {
        jpeg_mem_src(&info, reinterpret_cast<const uchar*>(bytes.constData()), bytes.size());
        jpeg_read_header(&info, TRUE);
        jpeg_start_decompress(&info);
        std::vector<uchar> row(info.output_width * info.output_components);
        for (JSAMPROW at = row.data(); info.output_scanline < info.output_height;)
            jpeg_read_scanlines(&info, &at, 1);
        jpeg_finish_decompress(&info);
        scans = errors.manager.num_warnings == 0 ? info.input_scan_number : -1;
    }
    jpeg_destroy_decompress(&info);
    return scans;
}

// Each scan of a progressive JPEG is a pass over the whole picture: a small
// file of many scans (one of 16384 x 16384 pixels and 883 scans took a minute)
// is refused, with the count it reached, while as many scans as a picture can
// sensibly have still open.
TEST(LoadJpeg, MoreScansThanAnyPictureNeedsAreRefused)
{
    QTemporaryDir dir;
    for (const int steps : {1, 6}) {
        const QByteArray bytes = progressiveJpeg(steps);
        const int scans = scansLibjpegReads(bytes);
        ASSERT_EQ(scans, 1 + 3 * 63 * steps); // sound, as libjpeg reads it
        const QString path = dir.filePath(QString("%1 scans.jpg").arg(scans));
        writeAll(path, bytes);
        QString error;
        const QImage picture = LoadPicture(path, &error);
        if (steps == 1) {
            ASSERT_FALSE(picture.isNull()) << error;
            const QRgb p = picture.pixel(15, 15);
            EXPECT_TRUE(qAbs(qRed(p) - 0x33) + qAbs(qGreen(p) - 0x66) + qAbs(qBlue(p) - 0xcc) < 12) << std::hex << p;
        } else {
            EXPECT_TRUE(picture.isNull());
            EXPECT_TRUE(error.contains("the picture is stored in more than 300 scans, the most this program reads"))
                << error;
        }
    }
}

// A run-length bitmap holding only its end marker: no run sets a pixel, and the
// palette (black, red) offers no white, so white is the one defined colour.
TEST(LoadRuns, SkippedPixelsAreWhiteOnEveryLoad)
{
    const QImage first = LoadPicture(dataFile("seed/rle_end_only.bmp"), nullptr);
    ASSERT_EQ(first.size(), QSize(16, 16));
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(first.pixel(x, y), qRgb(255, 255, 255)) << x << ", " << y;
    EXPECT_EQ(LoadPicture(dataFile("seed/rle_end_only.bmp"), nullptr), first);
}

// Every damaged or foreign fixture fails with a message naming the file.
TEST(LoadBad, EveryDamagedFileFailsCleanly)
{
    const QDir damaged(dataFile("damaged"));
    const QStringList names = damaged.entryList(QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        const QString path = damaged.filePath(name);
        QString error;
        const QImage picture = LoadPicture(path, &error);
        EXPECT_TRUE(picture.isNull()) << name << " loaded as "
                                      << picture.width() << "x" << picture.height();
        EXPECT_TRUE(error.contains(path)) << name << ": " << error;
    }
}

struct BadFile {
    const char* name;
    const char* reason;
};

class LoadBadReason : public testing::TestWithParam<BadFile> {};

TEST_P(LoadBadReason, SaysWhy)
{
    QString error;
    EXPECT_TRUE(LoadPicture(dataFile(GetParam().name), &error).isNull());
    EXPECT_TRUE(error.contains(GetParam().reason)) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, LoadBadReason,
    testing::Values(BadFile{"no such file.bmp", "does not exist"},
                    BadFile{"damaged", "folder"},
                    BadFile{"damaged/empty.bmp", "empty"},
                    BadFile{"damaged/sound.wma", "not a picture"},
                    BadFile{"damaged/document.pdf", "not a picture"},
                    BadFile{"damaged/cut39_tiny.bmp", "cut short"},
                    BadFile{"damaged/cut142_tiny.jpg", "cut short"},
                    BadFile{"damaged/cut47_anim.gif", "cut short"},
                    BadFile{"damaged/lying_height.bmp", "cut short"},
                    // Tiny files whose headers claim 16384 x 16384.
                    BadFile{"damaged/claims_16384.jpg", "Corrupt JPEG data"},
                    BadFile{"damaged/claims_16384_rle8.bmp", "cut short"},
                    BadFile{"damaged/rle8_colour_past_palette.bmp", "colour 5 of a palette of 2"},
                    BadFile{"damaged/cut44_rle8.bmp", "cut short"},
                    BadFile{"damaged/cut35_interlaced.gif", "cut short"},
                    BadFile{"damaged/cut139_deep.png", "cut short"},
                    BadFile{"damaged/zero_width.bmp", "0 x 2 pixels"},
                    BadFile{"damaged/too_wide.png", "16385 x 1 pixels"},
                    BadFile{"damaged/too_high.png", "1 x 20000 pixels"},
                    BadFile{"damaged/png_in_icon_bad_filter.ico", "damaged (bad adaptive filter value)"},
                    BadFile{"damaged/stray_in_scan.jpg", "35 extraneous bytes before marker 0xc4"},
                    // A complete file: giflib calls it a failure to read.
                    BadFile{"damaged/gif_code_size.gif", "damaged (an image whose LZW code size is 12, above 8)"}));

TEST(LoadLimits, AcceptsTheLargestSideAndTellsFormatByContent)
{
    // Grey at 16384 x 16384 needs 256 MiB to decode, twice Qt's own default limit.
    QTemporaryDir dir;
    QImage big(16384, 16384, QImage::Format_Grayscale8);
    big.fill(200);
    big.setPixel(16383, 16383, qRgb(10, 10, 10));
    // Named .bmp, though it is a PNG: the content decides.
    const QString path = dir.filePath("big.bmp");
    QImageWriter writer(path, "png");
    writer.setCompression(1);
    ASSERT_TRUE(writer.write(big));
    big = {};
    QString error;
    const QImage picture = LoadPicture(path, &error);
    ASSERT_FALSE(picture.isNull()) << error;
    EXPECT_EQ(picture.size(), QSize(16384, 16384));
    EXPECT_EQ(picture.pixel(16383, 16383), qRgb(10, 10, 10));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(200, 200, 200));
}

// A picture whose pixels all differ, so a swapped channel or row shows.
QImage pattern(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgb(17 * x + 3, 29 * y + 5, (x * 7 + y * 13) & 255));
    return image;
}

// Writes a grey PNG at 16 bits a channel with alpha, row by row: opaque 0x8080
// but for a half-transparent (0x8080) black last pixel. Both bytes of each
// value are alike, so the byte order does not matter.
void writeDeepPng(const QString& path, int side)
{
    FILE* file = std::fopen(QFile::encodeName(path).constData(), "wb");
    ASSERT_TRUE(file);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_set_IHDR(png, info, side, side, 16, PNG_COLOR_TYPE_GRAY_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, 0, PNG_FILTER_NONE);
    png_write_info(png, info);
    std::vector<png_uint_16> row(size_t(side) * 2, 0x8080);
    for (size_t x = 1; x < row.size(); x += 2)
        row[x] = 0xffff;
    for (int y = 0; y < side; ++y) {
        if (y == side - 1) {
            row.end()[-2] = 0;
            row.back() = 0x8080;
        }
        png_write_row(png, reinterpret_cast<png_bytep>(row.data()));
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
}

// Which Qt would decode at 8 bytes a pixel, 2 GiB, and refuse as over its limit.
TEST(LoadLimits, SixteenBitPngAtTheLargestSideLoadsAtEightBits)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("deep.png");
    writeDeepPng(path, 16384);
    QString error;
    const QImage picture = LoadPicture(path, &error);
    ASSERT_FALSE(picture.isNull()) << error;
    EXPECT_EQ(picture.size(), QSize(16384, 16384));
    EXPECT_EQ(picture.pixel(0, 0), qRgb(128, 128, 128));
    EXPECT_NEAR(qRed(picture.pixel(16383, 16383)), 127, 1); // half black over white
}

// A 16384 x 16384 bitmap at 1 bit a pixel: 32 MiB, which decodes to a 1-bit
// picture and needs a second buffer of 1 GiB to become RGB32.
void writeOneBitBitmap(const QString& path)
{
    constexpr int Side = 16384, RowBytes = Side / 8;
    QByteArray head = BitmapHeaders(Side, Side, 1, 8);
    qToLittleEndian<quint32>(0xffffff, head.data() + 58); // palette: black, white
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(head), head.size());
    const QByteArray rows(RowBytes * 1024, '\x55');
    for (int i = 0; i < Side / 1024; ++i)
        ASSERT_EQ(file.write(rows), rows.size());
}

// With an address space that leaves room for the file but not for a 1 GiB
// picture, whether the picture's own buffer or the second one of a conversion:
// the load names the file and the size it could not have.
TEST(LoadMemory, NamesTheFileAndTheSizeThatCouldNotBeHad)
{
    QTemporaryDir dir;
    const QString oneBit = dir.filePath("one_bit.bmp");
    writeOneBitBitmap(oneBit);
    for (const QString& path : {dataFile("blank_16384_rle8.bmp"), oneBit}) {
        const ChildResult child = inChild([&path] {
            LeaveRoom(512u << 20);
            QString error;
            return LoadPicture(path, &error).isNull() ? error : QString("loaded");
        });
        ASSERT_TRUE(child.finished) << path;
        EXPECT_TRUE(child.text.contains(path)) << child.text;
        EXPECT_TRUE(child.text.contains("not enough memory for a picture of 16384 x 16384 pixels (1024 MiB)"))
            << child.text;
    }
}

// A file of no known format is refused by its first bytes, unread: read whole,
// 2 GiB (sparse, so it takes no disk) would not fit the room left.
TEST(LoadMemory, AFileOfNoKnownFormatIsRefusedUnread)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("large.bmp");
    writeAll(path, "no header of a picture");
    ASSERT_EQ(truncate(QFile::encodeName(path).constData(), off_t(2) << 30), 0);
    const ChildResult child = inChild([&path] {
        LeaveRoom(512u << 20);
        QString error;
        return LoadPicture(path, &error).isNull() ? error : QString("loaded");
    });
    ASSERT_TRUE(child.finished);
    EXPECT_TRUE(child.text.contains("it is not a picture in a format this program reads")) << child.text;
}

// 2 GiB (sparse) of zeros after a picture format's first bytes: each decoder
// reads the file as it goes and refuses it after its first bad bytes, where
// reading it whole would not fit the room left.
TEST(LoadMemory, AHugeFileOfNothingButAPicturesFirstBytesIsRefusedAtItsStart)
{
    struct Case {
        QByteArray head;
        const char* reason;
    };
    const Case cases[] = {
        {"\x89PNG\r\n\x1a\n", "damaged"},
        {"\xff\xd8\xff", "more than 65536 bytes between two markers"},
        {"GIF89a", "damaged"},
        {"BM", "a bitmap header of 0 bytes"},
        {QByteArray("\0\0\1\0", 4), "holds no picture"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath("large");
        writeAll(path, c.head);
        ASSERT_EQ(truncate(QFile::encodeName(path).constData(), off_t(2) << 30), 0);
        const ChildResult child = inChild([&path] {
            LeaveRoom(256u << 20);
            QString error;
            return LoadPicture(path, &error).isNull() ? error : QString("loaded");
        });
        ASSERT_TRUE(child.finished) << c.reason;
        EXPECT_TRUE(child.text.contains(c.reason)) << child.text;
    }
}

// Files that are no regular files: reading one could block for ever (a named
// pipe) or never end (/dev/zero), and saving must not put a regular file in
// its place. Each is refused, within a deadline, and stays what it was.
struct Special {
    const char* what;
    std::function<QString(const QDir&)> make; // the path, or empty where it cannot be made
    bool saveToo;                             // not /dev/zero: a faulty save would replace the machine's
};

void PrintTo(const Special& c, std::ostream* out)
{
    *out << c.what;
}

class NotRegular : public testing::TestWithParam<Special> {};

TEST_P(NotRegular, RefusedByLoadAndSaveWithinADeadline)
{
    QTemporaryDir dir;
    const QString path = GetParam().make(QDir(dir.path()));
    if (path.isEmpty())
        GTEST_SKIP() << GetParam().what << " cannot be made without privilege";
    struct stat before;
    ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &before), 0);
    const auto listing = [&dir] {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    const QStringList made = listing();

    const ChildResult load = inChild([&path] {
        QString error;
        return LoadPicture(path, &error).isNull() ? error : QString("loaded");
    });
    ASSERT_TRUE(load.finished) << GetParam().what << ": the load did not return";
    EXPECT_TRUE(load.text.contains(path)) << load.text;
    EXPECT_TRUE(load.text.contains("not a picture file")) << load.text;
    if (!GetParam().saveToo)
        return;

    const ChildResult save = inChild([&path] {
        QString error;
        return SavePicture(pattern(4, 4), path, &error) ? QString("saved") : error;
    });
    ASSERT_TRUE(save.finished) << GetParam().what << ": the save did not return";
    EXPECT_TRUE(save.text.contains(path)) << save.text;
    EXPECT_TRUE(save.text.contains("only a regular file is replaced")) << save.text;
    struct stat after;
    ASSERT_EQ(lstat(QFile::encodeName(path).constData(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_EQ(listing(), made);
}

QString namedPipe(const QDir& dir)
{
    const QString path = dir.filePath("pipe.bmp");
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0 ? path : QString();
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NotRegular,
    testing::Values(Special{"a named pipe", namedPipe, true},
                    Special{"/dev/zero", [](const QDir&) { return QString("/dev/zero"); }, false},
                    Special{"a device node",
                            [](const QDir& dir) {
                                const QString path = dir.filePath("null.bmp");
                                return mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666,
                                             makedev(1, 3)) == 0
                                           ? path
                                           : QString();
                            },
                            true},
                    Special{"a link to a named pipe",
                            [](const QDir& dir) {
                                const QString path = dir.filePath("link.bmp");
                                return !namedPipe(dir).isEmpty() && QFile::link("pipe.bmp", path)
                                           ? path
                                           : QString();
                            },
                            true}));

// Widths 1 to 4 need 1, 2, 3 and 0 bytes of padding at 3 bytes a pixel; the
// same bytes come of a save on one thread and of one in bands.
class SaveBitmap : public testing::TestWithParam<QSize> {};

TEST_P(SaveBitmap, WritesExact24BitBitmapThatLoadsBack)
{
    const QSize size = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("out.jpg"); // the extension changes nothing
    const QImage image = pattern(size.width(), size.height());
    QString error = "left over";
    ASSERT_TRUE(SavePicture(image, path, &error)) << error;
    EXPECT_TRUE(error.isEmpty());

    const QByteArray b = readAll(path);
    const int rowBytes = (size.width() * 3 + 3) / 4 * 4;
    ASSERT_EQ(b.size(), 54 + rowBytes * size.height());
    EXPECT_TRUE(b.startsWith("BM"));
    EXPECT_EQ(le32(b, 2), quint32(b.size()));
    EXPECT_EQ(le32(b, 10), 54u);
    EXPECT_EQ(le32(b, 14), 40u);
    EXPECT_EQ(qint32(le32(b, 18)), size.width());
    EXPECT_EQ(qint32(le32(b, 22)), size.height()); // positive: rows bottom-up
    EXPECT_EQ(le16(b, 26), 1);
    EXPECT_EQ(le16(b, 28), 24);
    EXPECT_EQ(le32(b, 30), 0u);
    EXPECT_EQ(le32(b, 34), quint32(rowBytes * size.height()));

    // The first row in the file is the bottom row, blue green red, zero padding.
    const QRgb bottomLeft = image.pixel(0, size.height() - 1);
    EXPECT_EQ(uchar(b[54]), qBlue(bottomLeft));
    EXPECT_EQ(uchar(b[55]), qGreen(bottomLeft));
    EXPECT_EQ(uchar(b[56]), qRed(bottomLeft));
    for (int i = size.width() * 3; i < rowBytes; ++i)
        EXPECT_EQ(b[54 + i], '\0');

    const QImage back = LoadPicture(path, &error);
    ASSERT_FALSE(back.isNull()) << error;
    EXPECT_EQ(back, image);

    // Rows converted and written in bands, as many as there are rows, in whatever order they finish.
    BandPool bands(UsableCpus(), size.height());
    const QString banded = dir.filePath("banded.bmp");
    ASSERT_TRUE(SavePicture(image, banded, bands, &error)) << error;
    EXPECT_EQ(readAll(banded), b);
}

INSTANTIATE_TEST_SUITE_P(Sizes, SaveBitmap,
                         testing::Values(QSize(1, 2), QSize(2, 3), QSize(3, 1), QSize(4, 4),
                                         QSize(201, 57)));

TEST(Save, ReplacesAnExistingFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.bmp");
    writeAll(path, QByteArray(5000, 'x'));
    ASSERT_TRUE(SavePicture(pattern(2, 2), path, nullptr));
    EXPECT_EQ(readAll(path).size(), 54 + 8 * 2);
}

TEST(Save, FailsWithAReasonAndLeavesNoFile)
{
    QTemporaryDir dir;
    writeAll(dir.filePath("plain"), "not a folder");
    ASSERT_TRUE(QFile::link("nothing", dir.filePath("dangling")));
    struct Case {
        QString path;
        QString reason;
    };
    const Case cases[] = {
        {dir.filePath("plain/picture.bmp"), "is a file, not a folder"},
        {dir.filePath("missing/picture.bmp"), "does not exist"},
        {dir.path(), "folder"},
        {QString(), "no file name"},
        {dir.filePath(QString(300, 'n') + "/picture.bmp"), "longer than the system allows (File name too long)"},
        {dir.filePath("dangling"), "a link to \"" + dir.filePath("nothing") + "\", which does not exist"},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(SavePicture(pattern(2, 2), c.path, &error)) << c.path;
        EXPECT_TRUE(error.contains(c.reason)) << error;
        EXPECT_TRUE(error.contains(c.path)) << error;
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{"dangling", "plain"}));
}

// The new file takes the old one's permissions and, where the process may set
// them, its owner and group: root may give a file to anyone, a user to a group of theirs.
TEST(Save, KeepsTheOldFilesPermissionsOwnerAndGroup)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.bmp");
    const QByteArray name = QFile::encodeName(path);
    writeAll(path, "the old picture");
    uid_t owner = geteuid();
    gid_t group = getegid();
    if (owner == 0) {
        owner = 4321;
        group = 8765;
    } else {
        gid_t groups[256];
        const int count = getgroups(256, groups);
        for (int i = 0; i < count; ++i)
            if (groups[i] != group)
                group = groups[i];
    }
    ASSERT_EQ(chown(name.constData(), owner, group), 0);
    ASSERT_EQ(chmod(name.constData(), 0604), 0);
    QString error;
    ASSERT_TRUE(SavePicture(pattern(3, 2), path, &error)) << error;
    struct stat st;
    ASSERT_EQ(stat(name.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0604u);
    EXPECT_EQ(st.st_uid, owner);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(LoadPicture(path, nullptr), pattern(3, 2));
}

// A save killed at any moment, from before its first byte to after its last,
// leaves the old file or the whole new one at the path, and nothing else.
TEST(Save, KilledAtAnyMomentLeavesTheOldOrTheNewFileAndNothingElse)
{
    QTemporaryDir dir, elsewhere;
    const int probe = open(QFile::encodeName(dir.path()).constData(), O_TMPFILE | O_WRONLY, 0600);
    if (probe < 0)
        GTEST_SKIP() << "the file system of " << dir.path()
                     << " makes no unnamed files; a save there writes a named one";
    close(probe);
    QImage large(8192, 4096, QImage::Format_RGB32);
    large.fill(qRgb(10, 20, 30));
    const QString path = dir.filePath("picture.bmp"), reference = elsewhere.filePath("picture.bmp");
    ASSERT_TRUE(SavePicture(pattern(3, 2), path, nullptr));
    const QByteArray oldBytes = readAll(path);
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(SavePicture(large, reference, nullptr));
    const qint64 saveNs = clock.nsecsElapsed();
    const QByteArray newBytes = readAll(reference);

    for (int eighth = 0; eighth <= 10; ++eighth) {
        ASSERT_TRUE(SavePicture(pattern(3, 2), path, nullptr));
        const pid_t child = fork();
        if (child == 0) {
            SavePicture(large, path, nullptr);
            _exit(0);
        }
        ASSERT_GT(child, 0);
        const qint64 delayNs = saveNs * eighth / 8;
        const timespec delay{time_t(delayNs / 1000000000), long(delayNs % 1000000000)};
        nanosleep(&delay, nullptr);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        EXPECT_EQ(QDir(dir.path())
                      .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)
                      .join(", "),
                  "picture.bmp")
            << "killed after " << eighth << " eighths of a save";
        const QByteArray left = readAll(path);
        EXPECT_TRUE(left == oldBytes || left == newBytes)
            << "killed after " << eighth << " eighths of a save, the file holds " << left.size() << " bytes";
    }
}

// Through a link to a regular file the save replaces that file; the link stays.
TEST(Save, ThroughALinkReplacesTheFileItNames)
{
    QTemporaryDir dir;
    const QString real = dir.filePath("real.bmp"), link = dir.filePath("link.bmp");
    writeAll(real, "the old picture");
    ASSERT_TRUE(QFile::link("real.bmp", link));
    QString error;
    ASSERT_TRUE(SavePicture(pattern(3, 2), link, &error)) << error;
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(LoadPicture(real, nullptr), pattern(3, 2));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), (QStringList{"link.bmp", "real.bmp"}));
}

} // namespace
