// The picture load and the picture save: what each format gives, damaged and
// foreign files ending in a clean failure, the bitmap's exact bytes, and a
// failed save leaving the old file alone.

#include "core/files/PictureFile.h"

#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString dataFile(const QString& name)
{
    return QString(TEST_DATA_DIR) + "/" + name;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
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
    ASSERT_FALSE(picture.isNull()) << error.toStdString();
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
        // Half-transparent black over white.
        GoodFile{"seed/half_alpha.png", {2, 2}, {0, 0}, qRgb(128, 128, 128), 1},
        // Stored 4 x 2 with its blue pixel top left; turned clockwise it is top right.
        GoodFile{"photo_rotated.jpg", {2, 4}, {1, 0}, qRgb(0, 0, 255), 40},
        GoodFile{"photo_rotated.jpg", {2, 4}, {0, 3}, qRgb(255, 0, 0), 40}));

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
        EXPECT_TRUE(picture.isNull()) << name.toStdString() << " loaded as "
                                      << picture.width() << "x" << picture.height();
        EXPECT_TRUE(error.contains(path)) << name.toStdString() << ": " << error.toStdString();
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
    EXPECT_TRUE(error.contains(GetParam().reason)) << error.toStdString();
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
                    BadFile{"damaged/too_wide.png", "16385 x 1 pixels"},
                    BadFile{"damaged/too_high.png", "1 x 20000 pixels"}));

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
    ASSERT_FALSE(picture.isNull()) << error.toStdString();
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

// Widths 1 to 4 need 1, 2, 3 and 0 bytes of padding at 3 bytes a pixel.
class SaveBitmap : public testing::TestWithParam<QSize> {};

TEST_P(SaveBitmap, WritesExact24BitBitmapThatLoadsBack)
{
    const QSize size = GetParam();
    QTemporaryDir dir;
    const QString path = dir.filePath("out.jpg"); // the extension changes nothing
    const QImage image = pattern(size.width(), size.height());
    QString error = "left over";
    ASSERT_TRUE(SavePicture(image, path, &error)) << error.toStdString();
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
    ASSERT_FALSE(back.isNull()) << error.toStdString();
    EXPECT_EQ(back, image);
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
    struct Case {
        QString path;
        const char* reason;
    };
    const Case cases[] = {
        {dir.filePath("plain/picture.bmp"), "is a file, not a folder"},
        {dir.filePath("missing/picture.bmp"), "does not exist"},
        {dir.path(), "folder"},
        {QString(), "no file name"},
    };
    for (const Case& c : cases) {
        QString error;
        EXPECT_FALSE(SavePicture(pattern(2, 2), c.path, &error)) << c.path.toStdString();
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
        EXPECT_TRUE(error.contains(c.path)) << error.toStdString();
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"plain"});
}

// A full disk, in a child process limited to files of 4 KiB: the old file
// stays byte for byte and the parent hears of a clean failure.
TEST(Save, FullDiskLeavesTheOldFileIntact)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.bmp");
    const QByteArray old = "the old picture, which must survive";
    writeAll(path, old);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limit);
        QString error;
        const bool saved = SavePicture(pattern(200, 200), path, &error);
        const bool named = error.contains(path);
        _exit(saved ? 1 : named ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the save claimed success, 2: no file named";
    EXPECT_EQ(readAll(path), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"old.bmp"});
}

} // namespace
