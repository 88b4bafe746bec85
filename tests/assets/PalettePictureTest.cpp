// The palette picture as compiled in: its format, the colour field's hue
// circle and fade to grey, the grey bands and the two rows of colour blocks.

#include <QFile>
#include <QImage>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

const char* const Path = ":/assets/palette.bmp";

// Converting to RGB32 makes every pixel opaque, so a value read from it can be compared directly
// with qRgb, which also sets alpha to 255.
QImage palette()
{
    return QImage(Path).convertToFormat(QImage::Format_RGB32);
}

// The colour field holds its colours to within one unit per channel.
void expectNear(QRgb actual, int r, int g, int b, const std::string& where)
{
    EXPECT_LE(std::abs(qRed(actual) - r), 1) << where;
    EXPECT_LE(std::abs(qGreen(actual) - g), 1) << where;
    EXPECT_LE(std::abs(qBlue(actual) - b), 1) << where;
}

TEST(PalettePicture, IsAn190By227BitmapOf24BitsPerPixel)
{
    QFile file(Path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(54);
    // The 54 bytes are the 14-byte file header and the 40-byte info header of a BMP. This has to
    // be an assertion, because the lines below index into the array up to byte 30.
    ASSERT_EQ(header.size(), 54);
    EXPECT_EQ(header.left(2), "BM");
    // The field is little-endian, low byte first, so 24 and 0 give 24 | 0 << 8 = 24. The casts
    // keep a byte above 127 from turning negative where char is signed.
    EXPECT_EQ(quint8(header[28]) | quint8(header[29]) << 8, 24); // bits per pixel
    EXPECT_EQ(quint8(header[30]), 0);                            // no compression
    EXPECT_EQ(QImage(Path).size(), QSize(190, 227));
}

// Each of the 60 cell columns is 6 degrees of hue further on, at full saturation. Column 5 is 30
// degrees, where green has risen to 255 * 30 / 60 = 127.5, listed as 128; column 33 is 198
// degrees, where green has fallen to 255 * 42 / 60 = 178.5, listed as 179.
TEST(PalettePicture, TopCellRowRunsRoundTheHueCircle)
{
    struct Case {
        int column, r, g, b;
    } cases[] = {
        {0, 255, 0, 0},    {1, 255, 26, 0},   {5, 255, 128, 0},  {10, 255, 255, 0},
        {15, 128, 255, 0}, {20, 0, 255, 0},   {25, 0, 255, 128}, {30, 0, 255, 255},
        {33, 0, 179, 255}, {40, 0, 0, 255},   {47, 179, 0, 255}, {50, 255, 0, 255},
        {52, 255, 0, 204}, {59, 255, 0, 26},
    };
    const QImage image = palette();
    for (const Case& c : cases) {
        // Cell column j covers pixel columns 190 j / 60 to 190 (j + 1) / 60 - 1, rows 0 to 5.
        for (int x = 190 * c.column / 60; x < 190 * (c.column + 1) / 60; ++x)
            for (int y : {0, 5})
                expectNear(image.pixel(x, y), c.r, c.g, c.b,
                           "column " + std::to_string(c.column) + " at pixel " +
                               std::to_string(x) + ", " + std::to_string(y));
    }
}

// In cell row k each channel has gone k / 30 of the way from its top-row value to 127.5. For pure
// red in row 15 that gives 191.25 and 63.75, listed as 191 and 64. Row 29 is the last, so the
// field stops one step short of plain grey.
TEST(PalettePicture, CellRowsFadeTowardsMidGrey)
{
    struct Case {
        int column, cellRow, r, g, b;
    } cases[] = {
        {0, 1, 251, 4, 4},       {0, 15, 191, 64, 64},    {0, 29, 132, 123, 123},
        {40, 29, 123, 123, 132}, {20, 10, 43, 213, 43},   {30, 20, 85, 170, 170},
        {59, 29, 132, 123, 124},
    };
    const QImage image = palette();
    for (const Case& c : cases) {
        // Cell row k covers pixel rows 187 k / 30 to 187 (k + 1) / 30 - 1.
        const int top = 187 * c.cellRow / 30, bottom = 187 * (c.cellRow + 1) / 30 - 1;
        // Integer division makes cells 3 or 4 pixels wide, yet each starts just after the one
        // before it ends. Column 59 covers 11210 / 60 = 186 to 189, the picture's right edge. Only
        // the four corner pixels of a cell are compared.
        const int left = 190 * c.column / 60, right = 190 * (c.column + 1) / 60 - 1;
        for (int y : {top, bottom})
            for (int x : {left, right})
                expectNear(image.pixel(x, y), c.r, c.g, c.b,
                           "cell " + std::to_string(c.column) + ", " + std::to_string(c.cellRow) +
                               " at pixel " + std::to_string(x) + ", " + std::to_string(y));
    }
}

TEST(PalettePicture, GreyRampHas31BandsFromBlackToWhite)
{
    // The 32nd entry is the picture's width: it closes the last band, so starts[band + 1] is valid
    // for band 30 too. The bands are 4 to 7 pixels wide.
    const int starts[32] = {0,   4,   9,   15,  21,  28,  34,  40,  46,  53,  59,
                            65,  71,  78,  84,  90,  96,  102, 109, 115, 121, 127,
                            134, 140, 146, 152, 159, 165, 171, 177, 183, 190};
    const QImage image = palette();
    for (int band = 0; band < 31; ++band) {
        // The division truncates: band 1 is 8 (from 8.5), band 15 is 127 and band 30 is 255.
        // Unlike the colour field, the ramp is compared exactly.
        const int level = 255 * band / 30;
        for (int x : {starts[band], starts[band + 1] - 1})
            for (int y : {187, 204})
                EXPECT_EQ(image.pixel(x, y), qRgb(level, level, level))
                    << "band " << band << " at pixel " << x << ", " << y;
    }
}

TEST(PalettePicture, SwatchAreaHoldsTwoRowsOfFourteenBlocks)
{
    // Left edges of the blocks, 13 or 14 pixels apart. A block is 10 pixels wide and 8 high, as
    // the corner offsets 9 and 7 below show, so 3 or 4 pixels lie between neighbours; those gaps
    // are not compared.
    const int starts[14] = {2, 16, 29, 43, 56, 70, 83, 97, 110, 124, 137, 150, 164, 177};
    struct Row {
        int top;
        QRgb colours[14];
    } rows[] = {
        {207,
         {qRgb(0, 0, 0), qRgb(128, 128, 128), qRgb(128, 0, 0), qRgb(128, 128, 0), qRgb(0, 128, 0),
          qRgb(0, 128, 128), qRgb(0, 0, 128), qRgb(128, 0, 128), qRgb(128, 128, 64),
          qRgb(0, 64, 64), qRgb(0, 128, 255), qRgb(0, 64, 128), qRgb(128, 0, 255),
          qRgb(128, 64, 0)}},
        {217,
         {qRgb(255, 255, 255), qRgb(192, 192, 192), qRgb(255, 0, 0), qRgb(255, 255, 0),
          qRgb(0, 255, 0), qRgb(0, 255, 255), qRgb(0, 0, 255), qRgb(255, 0, 255),
          qRgb(255, 255, 128), qRgb(0, 255, 128), qRgb(128, 255, 255), qRgb(128, 128, 255),
          qRgb(255, 0, 128), qRgb(255, 128, 64)}},
    };
    const QImage image = palette();
    for (const Row& row : rows)
        for (int n = 0; n < 14; ++n)
            for (int y : {row.top, row.top + 7})
                for (int x : {starts[n], starts[n] + 9})
                    EXPECT_EQ(image.pixel(x, y), row.colours[n])
                        << "block " << n + 1 << " of the row at " << row.top << ", pixel " << x
                        << ", " << y;
    // The bottom row is white but for its last pixel, which has the face colour.
    for (int x = 0; x < 189; ++x)
        EXPECT_EQ(image.pixel(x, 226), qRgb(255, 255, 255)) << "pixel " << x << ", 226";
    EXPECT_EQ(image.pixel(189, 226), qRgb(212, 208, 200));
}

} // namespace
