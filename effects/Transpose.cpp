#include "effects/Transpose.h"

#include <algorithm>
#include <type_traits>

namespace {

constexpr int Tile = 32;

// Calls move(row pixel, column pixel) for every pixel, tile by tile. Byte is
// uchar or const uchar, and the row pixels take the same constness.
template <class Byte, class Column, class Move>
void eachTile(Byte* bits, qsizetype bytesPerLine, int w, int h, Column* columns, Move move)
{
    using Pixel = std::conditional_t<std::is_const_v<Byte>, const QRgb, QRgb>;
    for (int top = 0; top < h; top += Tile) {
        const int bottom = std::min(h, top + Tile);
        for (int left = 0; left < w; left += Tile) {
            const int right = std::min(w, left + Tile);
            for (int y = top; y < bottom; ++y) {
                Pixel* row = reinterpret_cast<Pixel*>(bits + y * bytesPerLine);
                for (int x = left; x < right; ++x)
                    move(row[x], columns[size_t(x) * h + y]);
            }
        }
    }
}

} // namespace

void RowsToColumns(const QImage& picture, QRgb* columns)
{
    eachTile(picture.constBits(), picture.bytesPerLine(), picture.width(), picture.height(),
             columns, [](const QRgb& p, QRgb& c) { c = p; });
}

void ColumnsToRows(const QRgb* columns, QImage& picture)
{
    eachTile(picture.bits(), picture.bytesPerLine(), picture.width(), picture.height(), columns,
             [](QRgb& p, const QRgb& c) { p = c; });
}
