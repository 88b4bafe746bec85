#include "core/effects/Sea2.h"

#include "core/effects/TwipGrid.h"
#include "core/picture/ColorValue.h"
#include "core/picture/BandPool.h"
#include "core/picture/Memory.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <new>
#include <optional>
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
};

// A picture's rows as the band threads reach them. The pointer is taken once,
// on the calling thread: bits() on a band thread would touch the image's
// shared data, and would copy it if it were shared.
template <class Pixel> struct Rows {
    Pixel* bits;
    qsizetype bytesPerLine;

    Pixel* operator[](int y) const { return bits + y * (bytesPerLine / qsizetype(sizeof(Pixel))); }
};

// The copy row whose colour column k's vertical shift brings to row y, or -1:
// the last in the walk of those that land there. Where the column has a pixel
// offset there is one; otherwise the float rounding of a far position may skip
// a row, so each row near is mapped as the walk maps it.
int sourceRow(const Shift& down, int y, int h)
{
    if (down.offset != NoOffset)
        return Inside(y - down.offset, h) ? y - down.offset : -1;
    const int near = y - int(std::floor((1 + down.twips) / TwipsPerPixel));
    for (int j = std::min(h - 1, near + 2); j >= std::max(0, near - 2); --j)
        if (down.of(j) == y)
            return j;
    return -1;
}

// "Sea2 XY", "Sea2 X" and "Sea2 Y" written target row by target row. In a row,
// column by column left to right, each column brings the colour of the copy
// row its vertical shift sends there, to the place that row's sideways shift
// gives the column: a later column overwrites an earlier one, as in the walk,
// and within a column no two copy rows land on one target row. Every read is
// from the frozen copy, every write in the row itself.
class Push
{
public:
    Push(const Shifts& shifts, Rows<const QRgb> copy, int w, int h)
        : m_shifts(shifts), m_w(w), m_h(h), m_down(size_t(w)), m_across(size_t(h)), m_copy(size_t(h)),
          m_cleanEnd(size_t(w)), m_cleanRow(size_t(h))
    {
        int dmin = 0, dmax = 0, amin = 0, amax = 0;
        for (int k = 0; k < w; ++k) {
            m_down[k] = shifts.down[k].offset;
            if (m_down[k] != NoOffset) {
                dmin = std::min(dmin, m_down[k]);
                dmax = std::max(dmax, m_down[k]);
            }
        }
        for (int j = 0; j < h; ++j) {
            m_across[j] = shifts.across[j].offset;
            m_copy[j] = copy[j];
            if (m_across[j] != NoOffset) {
                amin = std::min(amin, m_across[j]);
                amax = std::max(amax, m_across[j]);
            }
        }
        // A clean column has a pixel offset and lands inside whichever row it
        // comes from (one of those without a pixel offset is checked apart).
        for (int k = w - 1; k >= 0; --k) {
            const bool clean = m_down[k] != NoOffset && k + amin >= 0 && k + amax < w;
            m_cleanEnd[k] = !clean ? k : k + 1 < w ? std::max(k + 1, m_cleanEnd[k + 1]) : w;
        }
        // A clean row reads only copy rows inside.
        for (int y = 0; y < h; ++y)
            m_cleanRow[y] = y - dmax >= 0 && y - dmin < h;
    }

    void Row(QRgb* to, int y) const
    {
        const bool clean = m_cleanRow[y];
        for (int k = 0; k < m_w;) {
            if (clean && m_cleanEnd[k] > k) {
                // Nearly every pixel comes here, and nothing needs checking
                // but for a copy row without a pixel offset, seldom met.
                for (const int end = m_cleanEnd[k]; k < end; ++k) {
                    const int j = y - m_down[k], across = m_across[j];
                    if (across != NoOffset) [[likely]]
                        to[k + across] = m_copy[j][k];
                    else
                        landAt(to, j, k);
                }
            } else {
                pixel(to, y, k++);
            }
        }
    }

private:
    void pixel(QRgb* to, int y, int k) const
    {
        if (const int j = sourceRow(m_shifts.down[k], y, m_h); j >= 0)
            landAt(to, j, k);
    }
    // Copy row j's pixel k where its sideways shift puts it.
    void landAt(QRgb* to, int j, int k) const
    {
        if (const int x = m_shifts.across[j].of(k); Inside(x, m_w))
            to[x] = m_copy[j][k];
    }

    const Shifts& m_shifts;
    const int m_w, m_h;
    std::vector<int> m_down, m_across;     // the shifts' pixel offsets, or NoOffset
    std::vector<const QRgb*> m_copy;       // its rows
    std::vector<int> m_cleanEnd;           // per column, where the clean columns from it end
    std::vector<unsigned char> m_cleanRow; // per target row
};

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

void Sea2(BandPool& pool, QImage& canvas, const QImage& copy, int strength, Sea2Mode mode, bool canvasIsCopy)
{
    const int w = canvas.width(), h = canvas.height();
    if (w == 0 || h == 0)
        return;
    const QImage frozen = copyOfCanvasSize(copy, w, h);
    const double s = strength;
    // The sideways shift belongs to the row, the vertical one to the column.
    Shifts shifts{std::vector<Shift>(h), std::vector<Shift>(w)};
    if (mode != Sea2Mode::X)
        for (int j = 0; j < h; ++j)
            shifts.across[j] = Shift(s * std::sin(GridTwips(j) / s));
    if (mode != Sea2Mode::Y)
        for (int k = 0; k < w; ++k)
            shifts.down[k] = Shift(s * std::cos(GridTwips(k) / s));
    const Rows<QRgb> to{reinterpret_cast<QRgb*>(canvas.bits()), canvas.bytesPerLine()};
    const Rows<const QRgb> from{reinterpret_cast<const QRgb*>(frozen.constBits()), frozen.bytesPerLine()};
    std::optional<Push> push;
    if (mode != Sea2Mode::Undo)
        push.emplace(shifts, from, w, h);
    // Each band writes only its own rows and reads only the frozen copy.
    InBands(pool, h, w, [&](int top, int bottom) {
        if (mode == Sea2Mode::Undo) {
            pullBand(pool, to, from, w, h, shifts, top, bottom);
            return;
        }
        WriteRows(pool, reinterpret_cast<const uchar*>(to.bits), top, bottom, [&](int y) {
            if (canvasIsCopy)
                std::copy_n(from[y], w, to[y]);
            push->Row(to[y], y);
        });
    });
}
