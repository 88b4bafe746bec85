#include "effects/Sea2.h"

#include "canvas/ColorValue.h"
#include "effects/TwipGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace {

// The copy as the walk reads it: the canvas's size, -1 wherever the copy has no pixel.
QImage copyOfCanvasSize(const QImage& copy, int w, int h)
{
    QImage rgb = copy.convertToFormat(QImage::Format_RGB32);
    if (rgb.width() == w && rgb.height() == h)
        return rgb;
    QImage padded(w, h, QImage::Format_RGB32);
    padded.fill(ToRgb32(OutsideColor));
    const int cw = std::min(w, rgb.width());
    for (int y = 0; y < std::min(h, rgb.height()); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(rgb.constScanLine(y)), cw,
                    reinterpret_cast<QRgb*>(padded.scanLine(y)));
    return padded;
}

// Keeps, for the rows the current copy row can still reach, which column last
// wrote each pixel. The walk goes down the columns, so a colour from a column
// further right must win over one from a column further left even when its
// row came first; two colours of one column never meet (the vertical mapping
// of a column is one-to-one).
class LastWriter
{
public:
    // Target rows lie between j + lowest and j + highest for copy row j.
    LastWriter(int w, int h, int lowest, int highest)
        : m_w(w), m_highest(highest),
          m_rows(std::bit_ceil(unsigned(std::min(highest - lowest + 1, h)))),
          m_columns(size_t(m_rows) * w, -1)
    {
    }

    // Row j + highest becomes reachable; its slot held a row no longer reachable.
    void startRow(int j)
    {
        const int fresh = j + m_highest;
        if (j > 0 && fresh >= 0)
            std::fill_n(slot(fresh), m_w, -1);
    }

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

    int m_w, m_highest;
    unsigned m_rows;
    std::vector<int> m_columns;
};

void push(QImage& canvas, const QImage& copy, const std::vector<double>& across,
          const std::vector<double>& down, bool mayMeet, int strength)
{
    const int w = canvas.width(), h = canvas.height();
    // A shift of at most S twips moves a pixel by at most (1 + S) / 15 pixels,
    // give or take one for the float rounding.
    const int reach = (1 + strength) / TwipsPerPixel + 2;
    LastWriter last(mayMeet ? w : 0, h, -reach, reach);
    uchar* const bits = canvas.bits();
    const qsizetype bytesPerLine = canvas.bytesPerLine();
    for (int j = 0; j < h; ++j) {
        const QRgb* from = reinterpret_cast<const QRgb*>(copy.constScanLine(j));
        if (mayMeet)
            last.startRow(j);
        for (int k = 0; k < w; ++k) {
            const int x = ShiftedPixel(k, across[j]), y = ShiftedPixel(j, down[k]);
            if (!Inside(x, w) || !Inside(y, h))
                continue;
            if (mayMeet && !last.claim(x, y, k))
                continue;
            reinterpret_cast<QRgb*>(bits + y * bytesPerLine)[x] = from[k];
        }
    }
}

void pull(QImage& canvas, const QImage& copy, const std::vector<double>& across,
          const std::vector<double>& down)
{
    const int w = canvas.width(), h = canvas.height();
    const uchar* const bits = copy.constBits();
    const qsizetype bytesPerLine = copy.bytesPerLine();
    for (int j = 0; j < h; ++j) {
        QRgb* to = reinterpret_cast<QRgb*>(canvas.scanLine(j));
        for (int k = 0; k < w; ++k) {
            const int x = ShiftedPixel(k, across[j]), y = ShiftedPixel(j, down[k]);
            to[k] = Inside(x, w) && Inside(y, h)
                        ? reinterpret_cast<const QRgb*>(bits + y * bytesPerLine)[x]
                        : ToRgb32(OutsideColor);
        }
    }
}

} // namespace

void Sea2(QImage& canvas, const QImage& copy, int strength, Sea2Mode mode)
{
    const int w = canvas.width(), h = canvas.height();
    if (w == 0 || h == 0)
        return;
    const QImage frozen = copyOfCanvasSize(copy, w, h);
    const double s = strength;
    // The sideways shift belongs to the row, the vertical one to the column.
    std::vector<double> across(h, 0.0), down(w, 0.0);
    if (mode != Sea2Mode::X)
        for (int j = 0; j < h; ++j)
            across[j] = s * std::sin(GridTwips(j) / s);
    if (mode != Sea2Mode::Y)
        for (int k = 0; k < w; ++k)
            down[k] = s * std::cos(GridTwips(k) / s);
    if (mode == Sea2Mode::Undo)
        pull(canvas, frozen, across, down);
    else
        push(canvas, frozen, across, down, mode == Sea2Mode::XY, strength);
}
