// Draws the two grey 100 x 100 stamp pictures and writes them as 24-bit
// Windows bitmaps: sun.bmp, a white core with a halo of ten pointed rays, and
// disc.bmp, concentric rings falling from 245 at the middle to black.
// Usage: make_stamps <assets folder>

#include <QDir>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

constexpr int Side = 100;

QImage greyPicture(int (*level)(int x, int y))
{
    QImage picture(Side, Side, QImage::Format_RGB32);
    for (int y = 0; y < Side; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < Side; ++x) {
            const int g = level(x, y);
            row[x] = qRgb(g, g, g);
        }
    }
    return picture;
}

// The sun sits on pixel (48, 48), a pixel and a half up and left of the middle.
// Everything depends on the row only through |y - 48|, so the picture mirrors
// top to bottom about its centre row.
int sunLevel(int x, int y)
{
    const double dx = x - 48, dy = std::abs(y - 48);
    const double d = std::hypot(dx, dy);
    // 1 on each of the ten rays, falling steeply to 0 between them.
    const double ray = std::pow(std::abs(std::cos(5 * std::atan2(dy, dx))), 6);
    const double core = 13 + 5 * ray;     // white out to 13..18
    const double level60 = 26 + 10 * ray; // 60 at 26..36
    constexpr double dark = 40;           // black from 40 on
    double level;
    if (d <= core)
        level = 255;
    else if (d <= level60)
        level = 60 + 195 * std::pow((level60 - d) / (level60 - core), 1.6);
    else if (d < dark)
        level = 60 * (dark - d) / (dark - level60);
    else
        level = 0;
    // A few faint specks near the side edges, mirrored like the rest.
    static const int specks[][3] = {{2, 20, 9}, {3, 35, 14}, {96, 27, 11}, {97, 44, 6}};
    for (const auto& s : specks)
        if (x == s[0] && dy == std::abs(s[1] - 48))
            level = s[2];
    return int(std::lround(level));
}

// Rings one pixel apart around pixel (50, 50): 245 there, 5 lower per pixel out.
int discLevel(int x, int y)
{
    const double d = std::hypot(x - 50, y - 50);
    return std::max(0, 245 - 5 * int(std::lround(d)));
}

bool write(const QImage& picture, const QDir& folder, const char* name)
{
    const QString path = folder.filePath(name);
    // Qt writes a 32-bit picture as an uncompressed 24-bit bitmap.
    if (!picture.save(path, "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_stamps <assets folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const bool ok = write(greyPicture(sunLevel), folder, "sun.bmp") &&
                    write(greyPicture(discLevel), folder, "disc.bmp");
    return ok ? 0 : 1;
}
