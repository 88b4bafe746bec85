// The built-in stamp pictures: their file form, symmetry and key levels.

#include <QFile>
#include <QImage>
#include <QtEndian>
#include <cmath>
#include <gtest/gtest.h>

namespace {


TEST(StampPictures, AreUncompressed24BitBitmapsOf100By100)
{
    for (const char* path : {":/assets/sun.bmp", ":/assets/disc.bmp"}) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path;
        const QByteArray bytes = file.readAll();
        // A row takes 100 * 3 = 300 bytes, already a multiple of four, so it needs no padding: 54
        // + 100 * 300 = 30054. Passing this also ensures that the header reads through h stay
        // inside the array.
        ASSERT_EQ(bytes.size(), 30054) << path;
        const uchar* h = reinterpret_cast<const uchar*>(bytes.constData());
        EXPECT_EQ(bytes.left(2), "BM") << path;
        EXPECT_EQ(qFromLittleEndian<quint32>(h + 10), 54u) << path;
        EXPECT_EQ(qFromLittleEndian<qint32>(h + 18), 100) << path;
        // A positive height means that the file stores its rows from the bottom up; a top-down
        // bitmap would have -100 here.
        EXPECT_EQ(qFromLittleEndian<qint32>(h + 22), 100) << path;
        EXPECT_EQ(qFromLittleEndian<quint16>(h + 28), 24) << path;
        EXPECT_EQ(qFromLittleEndian<quint32>(h + 30), 0u) << path; // no compression
        const QImage picture(path);
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const QRgb p = picture.pixel(x, y);
                ASSERT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p))
                    << path << " not grey at " << x << ", " << y;
            }
    }
}

// Reading red alone is enough for a grey picture, and the test above holds all three channels
// equal at every pixel.
int Level(const QImage& picture, int x, int y)
{
    return qRed(picture.pixel(x, y));
}

TEST(StampPictures, SunHasAWhiteCoreTenRaysAndABlackSurround)
{
    const QImage sun(":/assets/sun.bmp");
    ASSERT_EQ(sun.size(), QSize(100, 100));
    // Centre on pixel (48, 48), a pixel and a half left of and above the middle
    // (50, 50 between pixels); mirrored top to bottom about that row.
    double sum = 0, sx = 0, sy = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) {
            const int g = Level(sun, x, y);
            sum += g;
            sx += g * x;
            sy += g * y;
            if (y <= 96) {
                ASSERT_EQ(g, Level(sun, x, 96 - y)) << x << ", " << y;
            }
            const double d = std::hypot(x - 48, y - 48);
            if (d <= 12.5) {
                ASSERT_EQ(g, 255) << "core at " << x << ", " << y;
            }
            if (d >= 19) {
                ASSERT_LT(g, 255) << "beyond the core at " << x << ", " << y;
            }
            if (d >= 41) {
                ASSERT_LE(g, 14) << "surround at " << x << ", " << y;
            }
        }
    EXPECT_NEAR(sx / sum, 48, 0.3);
    EXPECT_NEAR(sy / sum, 48, 0.3);

    // Along every direction the halo passes level 60 between 26 and 36 pixels out.
    for (int a = 0; a < 360; a += 3) {
        const double t = a * M_PI / 180;
        double at60 = 0;
        for (double r = 0; r < 48; r += 0.25)
            if (Level(sun, int(std::lround(48 + r * std::cos(t))), int(std::lround(48 + r * std::sin(t)))) >= 60)
                at60 = r;
        EXPECT_GE(at60, 25) << a << " degrees";
        EXPECT_LE(at60, 37) << a << " degrees";
    }

    // Ten rays: ten peaks on the ring 32 pixels out.
    std::vector<int> ring;
    for (int a = 0; a < 360; ++a) {
        const double t = a * M_PI / 180;
        ring.push_back(Level(sun, int(std::lround(48 + 32 * std::cos(t))), int(std::lround(48 + 32 * std::sin(t)))));
    }
    int peaks = 0;
    for (int a = 0; a < 360; ++a) {
        const int here = ring[a], before = ring[(a + 359) % 360];
        // The first degree of a run of the top level counts once.
        if (here > before && here >= ring[(a + 1) % 360] && here > 60) {
            int b = a;
            while (ring[(b + 1) % 360] == here)
                ++b;
            peaks += ring[(b + 1) % 360] < here;
        }
    }
    EXPECT_EQ(peaks, 10);
}

TEST(StampPictures, DiscFallsFiveLevelsAPixelFrom245)
{
    const QImage disc(":/assets/disc.bmp");
    ASSERT_EQ(disc.size(), QSize(100, 100));
    EXPECT_EQ(Level(disc, 50, 50), 245);
    for (int d = 0; d <= 48; ++d) {
        EXPECT_EQ(Level(disc, 50 + d, 50), 245 - 5 * d) << d;
        EXPECT_EQ(Level(disc, 50, 50 - d), 245 - 5 * d) << d;
    }
    for (QPoint corner : {QPoint(0, 0), QPoint(99, 0), QPoint(0, 99), QPoint(99, 99)})
        EXPECT_EQ(Level(disc, corner.x(), corner.y()), 0);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            if (std::hypot(x - 50, y - 50) >= 49.5) {
                ASSERT_EQ(Level(disc, x, y), 0) << x << ", " << y;
            }
}

} // namespace
