// Draws the palette dialog's 190 x 227 picture and writes it as a 24-bit
// Windows bitmap, palette.bmp, under the given folder.
// Usage: make_palette <assets folder>
//
// From the top: a 60 x 30 field of colour cells (the hue circle along the top
// row, fading towards mid-grey downwards), 31 grey bands from black to white,
// and two rows of 14 framed colour blocks on the face colour.

#include <QDir>
#include <QImage>
#include <cmath>
#include <cstdio>

namespace {

constexpr int PictureWidth = 190, PictureHeight = 227;
constexpr int FieldRows = 187, GreyTop = 187, GreyBottom = 204;
const QRgb Face = qRgb(212, 208, 200);

int roundHalfUp(double v)
{
    return int(std::floor(v + 0.5));
}

// The top cell of column j: six sweeps of ten columns each round the hue circle.
QRgb hueColour(int j)
{
    const int s = j / 10, m = j % 10;
    const int a = roundHalfUp(25.5 * m), b = roundHalfUp(255 - 25.5 * m);
    const int channels[6][3] = {{255, a, 0}, {b, 255, 0}, {0, 255, a},
                                {0, b, 255}, {a, 0, 255}, {255, 0, b}};
    return qRgb(channels[s][0], channels[s][1], channels[s][2]);
}

// Cell row k lies k/30 of the way from the top colour to mid-grey.
int fade(int v, int k)
{
    return roundHalfUp(v + (127.5 - v) * k / 30.0);
}

void fill(QImage& image, int left, int top, int right, int bottom, QRgb colour)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            image.setPixel(x, y, colour);
}

void drawColourField(QImage& image)
{
    for (int j = 0; j < 60; ++j) {
        const QRgb top = hueColour(j);
        for (int k = 0; k < 30; ++k) {
            const QRgb cell = qRgb(fade(qRed(top), k), fade(qGreen(top), k), fade(qBlue(top), k));
            fill(image, 190 * j / 60, FieldRows * k / 30, 190 * (j + 1) / 60 - 1,
                 FieldRows * (k + 1) / 30 - 1, cell);
        }
    }
}

void drawGreyRamp(QImage& image)
{
    const int starts[31] = {0,  4,  9,  15, 21, 28,  34,  40,  46,  53,  59,  65,  71,  78,  84, 90,
                            96, 102, 109, 115, 121, 127, 134, 140, 146, 152, 159, 165, 171, 177, 183};
    for (int i = 0; i < 31; ++i) {
        const int level = 255 * i / 30;
        const int end = i < 30 ? starts[i + 1] - 1 : PictureWidth - 1;
        fill(image, starts[i], GreyTop, end, GreyBottom, qRgb(level, level, level));
    }
}

void drawSwatches(QImage& image)
{
    fill(image, 0, GreyBottom + 1, PictureWidth - 1, PictureHeight - 1, Face);
    const int starts[14] = {2, 16, 29, 43, 56, 70, 83, 97, 110, 124, 137, 150, 164, 177};
    const QRgb upper[14] = {qRgb(0, 0, 0),     qRgb(128, 128, 128), qRgb(128, 0, 0),
                            qRgb(128, 128, 0), qRgb(0, 128, 0),     qRgb(0, 128, 128),
                            qRgb(0, 0, 128),   qRgb(128, 0, 128),   qRgb(128, 128, 64),
                            qRgb(0, 64, 64),   qRgb(0, 128, 255),   qRgb(0, 64, 128),
                            qRgb(128, 0, 255), qRgb(128, 64, 0)};
    const QRgb lower[14] = {qRgb(255, 255, 255), qRgb(192, 192, 192), qRgb(255, 0, 0),
                            qRgb(255, 255, 0),   qRgb(0, 255, 0),     qRgb(0, 255, 255),
                            qRgb(0, 0, 255),     qRgb(255, 0, 255),   qRgb(255, 255, 128),
                            qRgb(0, 255, 128),   qRgb(128, 255, 255), qRgb(128, 128, 255),
                            qRgb(255, 0, 128),   qRgb(255, 128, 64)};
    struct Row {
        int top;
        const QRgb* colours;
    } rows[] = {{207, upper}, {217, lower}};
    for (const Row& row : rows) {
        for (int n = 0; n < 14; ++n) {
            const int left = starts[n], right = left + 9, bottom = row.top + 7;
            // Sunken frame: grey outside, black inside along the top and left,
            // a white highlight along the right and bottom.
            fill(image, left - 2, row.top - 2, right, row.top - 2, qRgb(128, 128, 128));
            fill(image, left - 2, row.top - 2, left - 2, bottom, qRgb(128, 128, 128));
            fill(image, left - 1, row.top - 1, right, row.top - 1, qRgb(0, 0, 0));
            fill(image, left - 1, row.top - 1, left - 1, bottom, qRgb(0, 0, 0));
            fill(image, right + 1, row.top - 2, right + 1, bottom + 1, qRgb(255, 255, 255));
            fill(image, left - 2, bottom + 1, right + 1, bottom + 1, qRgb(255, 255, 255));
            // The first block runs out to the picture's left edge over its frame.
            fill(image, n == 0 ? 0 : left, row.top, right, bottom, row.colours[n]);
        }
    }
    fill(image, 0, PictureHeight - 1, PictureWidth - 2, PictureHeight - 1, qRgb(255, 255, 255));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_palette <assets folder>\n");
        return 2;
    }
    QImage image(PictureWidth, PictureHeight, QImage::Format_RGB888);
    drawColourField(image);
    drawGreyRamp(image);
    drawSwatches(image);
    const QString path = QDir(QString::fromLocal8Bit(argv[1])).filePath("palette.bmp");
    if (!image.save(path, "BMP")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    return 0;
}
