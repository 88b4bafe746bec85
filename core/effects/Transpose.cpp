#include "core/effects/Transpose.h"

#include "core/picture/RowBands.h"

#include <algorithm>
#include <cstdlib>
#include <sys/mman.h>
#include <new>
#include <type_traits>

namespace {

constexpr int Tile = 32;

// Columns a whole number of cache lines long, and an odd number of them, so
// that the columns of one tile fall into different cache sets even when the
// height is a power of two.
qsizetype strideFor(int height)
{
    constexpr int PixelsPerLine = 16;
    qsizetype lines = (height + PixelsPerLine - 1) / PixelsPerLine;
    return (lines | 1) * PixelsPerLine;
}

// Calls move(row pixel, column pixel) for every pixel, tile by tile, bands of
// rows on threads of their own. Byte is uchar or const uchar, and the row
// pixels take the same constness.
template <class Byte, class Column, class Move>
void eachTile(Byte* bits, qsizetype bytesPerLine, int w, int h, Column* columns, qsizetype stride,
              Move move)
{
    using Pixel = std::conditional_t<std::is_const_v<Byte>, const QRgb, QRgb>;
    InBands((h + Tile - 1) / Tile, qsizetype(w) * Tile, [&](int firstTile, int endTile) {
        for (int top = firstTile * Tile; top < std::min(h, endTile * Tile); top += Tile) {
            const int bottom = std::min(h, top + Tile);
            for (int left = 0; left < w; left += Tile) {
                const int right = std::min(w, left + Tile);
                for (int y = top; y < bottom; ++y) {
                    Pixel* row = reinterpret_cast<Pixel*>(bits + y * bytesPerLine);
                    for (int x = left; x < right; ++x)
                        move(row[x], columns[x * stride + y]);
                }
            }
        }
    });
}

// A large buffer in 4 KiB pages costs a page fault per page on first touch,
// and the threads filling it queue on the kernel's lock for those faults;
// asking for 2 MiB pages makes that a few dozen faults.
QRgb* allocateColumns(qsizetype pixels)
{
    constexpr size_t HugePage = size_t(2) << 20;
    const size_t bytes = (size_t(pixels) * sizeof(QRgb) + HugePage - 1) / HugePage * HugePage;
    void* memory = std::aligned_alloc(HugePage, std::max(bytes, HugePage));
    if (!memory)
        throw std::bad_alloc();
    madvise(memory, bytes, MADV_HUGEPAGE); // only a hint; 4 KiB pages work too
    return static_cast<QRgb*>(memory);
}

void freeColumns(QRgb* columns)
{
    std::free(columns);
}

} // namespace

ColumnMajor::ColumnMajor(const QImage& picture)
    : stride(strideFor(picture.height())),
      columns(allocateColumns(stride * picture.width()), freeColumns)
{
}

void RowsToColumns(const QImage& picture, ColumnMajor& to)
{
    eachTile(picture.constBits(), picture.bytesPerLine(), picture.width(), picture.height(),
             to.columns.get(), to.stride, [](const QRgb& p, QRgb& c) { c = p; });
}

void ColumnsToRows(const ColumnMajor& from, QImage& picture)
{
    eachTile(picture.bits(), picture.bytesPerLine(), picture.width(), picture.height(),
             from.columns.get(), from.stride, [](QRgb& p, const QRgb& c) { p = c; });
}
