#include "core/effects/Sea2.h"

#include "core/effects/TwipGrid.h"
#include "core/picture/ColorValue.h"
#include "core/picture/BandPool.h"
#include "core/picture/Memory.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <new>
#include <vector>

namespace {

// The copy as the walk reads it: the canvas's size, -1 wherever the copy has no pixel.
QImage copyOfCanvasSize(const QImage& copy, int w, int h)
{
    QImage rgb = copy.convertToFormat(QImage::Format_RGB32);
    if (rgb.isNull() && !copy.isNull())
        throw OutOfMemory("a picture of " + DescribePixels(copy.size()));
    if (rgb.width() == w && rgb.height() == h)
        return rgb;
    QImage padded(w, h, QImage::Format_RGB32);
    if (padded.isNull())
        throw OutOfMemory("a picture of " + DescribePixels(QSize(w, h)));
    padded.fill(ToRgb32(OutsideColor));
    const int cw = std::min(w, rgb.width());
    for (int y = 0; y < std::min(h, rgb.height()); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(rgb.constScanLine(y)), cw,
                    reinterpret_cast<QRgb*>(padded.scanLine(y)));
    return padded;
}

// Keeps, for the target rows the current copy row can still reach, which
// column last wrote each pixel. The walk goes down the columns, so a colour
// from a column further right must win over one from a column further left
// even when its row came first; two colours of one column never meet (the
// vertical mapping of a column is one-to-one), nor two of one row.
class LastWriter
{
public:
    // Copy row j reaches target rows j - reach to j + reach.
    LastWriter(int w, int h, int reach)
        : m_w(w), m_reach(reach), m_rows(std::bit_ceil(unsigned(std::min(2 * reach + 1, h)))),
          m_columns(size_t(m_rows) * w, -1)
    {
    }

    // Copy row j comes next after row j - 1: row j + reach becomes reachable,
    // and its slot held a row that no copy row from j on can reach.
    void nextRow(int j) { std::fill_n(slot(j + m_reach), m_w, -1); }

    // Whether column k may write pixel (x, y), noting it if so.
    bool claim(int x, int y, int k)
    {
        int& last = slot(y)[x];
        if (last > k)
            return false;
        last = k;
        return true;
    }

private:
    int* slot(int y) { return m_columns.data() + size_t(unsigned(y) & (m_rows - 1)) * m_w; }

    int m_w, m_reach;
    unsigned m_rows;
    std::vector<int> m_columns;
};

// A line's shift in twips, and the pixel offset it gives the whole line where
// there is one (UniformOffset), so that the walk adds a whole number instead of
// mapping each pixel's twips; NoOffset where the pixels must be mapped one by one.
constexpr int NoOffset = INT_MIN;
struct Shift {
    double twips = 0;
    int offset = 0;

    explicit Shift(double t = 0) : twips(t), offset(UniformOffset(t).value_or(NoOffset)) {}
    int of(int pixel) const { return offset != NoOffset ? pixel + offset : ShiftedPixel(pixel, twips); }
};

struct Shifts {
    std::vector<Shift> across; // per row
    std::vector<Shift> down;   // per column
    int reach;                 // the most pixels either moves a colour, with room for rounding
};

// A picture's rows as the band threads reach them. The pointer is taken once,
// on the calling thread: bits() on a band thread would touch the image's
// shared data, and would copy it if it were shared.
template <class Pixel> struct Rows {
    Pixel* bits;
    qsizetype bytesPerLine;

    Pixel* operator[](int y) const { return bits + y * (bytesPerLine / qsizetype(sizeof(Pixel))); }
};

// Writes target rows top to bottom - 1 from every copy row that reaches them.
void pushBand(Rows<QRgb> canvas, Rows<const QRgb> copy, int w, int h, const Shifts& shifts,
              bool mayMeet, int top, int bottom)
{
    const int first = std::max(0, top - shifts.reach), end = std::min(h, bottom + shifts.reach);
    LastWriter last(mayMeet ? w : 0, h, shifts.reach);
    for (int j = first; j < end; ++j) {
        const QRgb* from = copy[j];
        const Shift across = shifts.across[j];
        if (mayMeet && j > first)
            last.nextRow(j);
        for (int k = 0; k < w; ++k) {
            const int y = shifts.down[k].of(j);
            if (y < top || y >= bottom)
                continue;
            const int x = across.of(k);
            if (!Inside(x, w) || (mayMeet && !last.claim(x, y, k)))
                continue;
            canvas[y][x] = from[k];
        }
    }
}

void pullBand(BandPool& pool, Rows<QRgb> canvas, Rows<const QRgb> copy, int w, int h, const Shifts& shifts,
              int top, int bottom)
{
    WriteRows(pool, reinterpret_cast<const uchar*>(canvas.bits), top, bottom, [&](int j) {
        QRgb* to = canvas[j];
        const Shift across = shifts.across[j];
        for (int k = 0; k < w; ++k) {
            const int x = across.of(k), y = shifts.down[k].of(j);
            to[k] = Inside(x, w) && Inside(y, h) ? copy[y][x] : ToRgb32(OutsideColor);
        }
    });
}

} // namespace

void Sea2(BandPool& pool, QImage& canvas, const QImage& copy, int strength, Sea2Mode mode)
{
    const int w = canvas.width(), h = canvas.height();
    if (w == 0 || h == 0)
        return;
    const QImage frozen = copyOfCanvasSize(copy, w, h);
    const double s = strength;
    // The sideways shift belongs to the row, the vertical one to the column.
    // A shift of at most S twips moves a colour by at most (1 + S) / 15
    // pixels, give or take one for the float rounding.
    Shifts shifts{std::vector<Shift>(h), std::vector<Shift>(w),
                  (1 + std::abs(strength)) / TwipsPerPixel + 2};
    if (mode != Sea2Mode::X)
        for (int j = 0; j < h; ++j)
            shifts.across[j] = Shift(s * std::sin(GridTwips(j) / s));
    if (mode != Sea2Mode::Y)
        for (int k = 0; k < w; ++k)
            shifts.down[k] = Shift(s * std::cos(GridTwips(k) / s));
    const Rows<QRgb> to{reinterpret_cast<QRgb*>(canvas.bits()), canvas.bytesPerLine()};
    const Rows<const QRgb> from{reinterpret_cast<const QRgb*>(frozen.constBits()), frozen.bytesPerLine()};
    // Each band writes only its own rows and reads only the frozen copy.
    InBands(pool, h, w, [&](int top, int bottom) {
        if (mode == Sea2Mode::Undo) {
            pullBand(pool, to, from, w, h, shifts, top, bottom);
        } else {
            // Every copy row that reaches the band writes in it: its rows are done together.
            pushBand(to, from, w, h, shifts, mode == Sea2Mode::XY, top, bottom);
            RowsWritten(pool, reinterpret_cast<const uchar*>(to.bits), top, bottom);
        }
    });
}
