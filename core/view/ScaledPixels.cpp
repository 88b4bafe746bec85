#include "core/view/ScaledPixels.h"

#include "core/picture/BandPool.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The picture pixels a screen pixel covers along one axis, with their shares
// of it: a screen pixel is den units long and a picture pixel num units, so a
// share is the overlap in units. Every screen pixel has count taps; those it
// does not need repeat its last pixel with no weight.
struct Taps {
    int count = 1;
    std::vector<int> pixel;      // count per screen pixel
    std::vector<quint32> weight; // count per screen pixel
    std::vector<int> total;      // the sum of each screen pixel's weights
};

Taps taps(int from, int length, int pictureLength, ViewScale scale)
{
    Taps t;
    std::vector<std::vector<std::pair<int, int>>> shares(length);
    for (int i = 0; i < length; ++i) {
        const qint64 start = qint64(from + i) * scale.den, end = start + scale.den;
        for (int p = int(start / scale.num); p < pictureLength && qint64(p) * scale.num < end; ++p) {
            const qint64 lo = std::max(start, qint64(p) * scale.num);
            const qint64 hi = std::min(end, qint64(p + 1) * scale.num);
            if (hi > lo)
                shares[i].push_back({p, int(hi - lo)});
        }
        Q_ASSERT(!shares[i].empty()); // the screen pixel lies in the view
        t.count = std::max(t.count, int(shares[i].size()));
    }
    t.pixel.resize(size_t(length) * t.count);
    t.weight.assign(size_t(length) * t.count, 0);
    t.total.assign(length, 0);
    for (int i = 0; i < length; ++i)
        for (int k = 0; k < t.count; ++k) {
            const auto [p, w] = shares[i][std::min<size_t>(k, shares[i].size() - 1)];
            t.pixel[size_t(i) * t.count + k] = p;
            if (k < int(shares[i].size())) {
                t.weight[size_t(i) * t.count + k] = quint32(w);
                t.total[i] += w;
            }
        }
    return t;
}

// The rows top to bottom - 1 of area, each screen pixel the mean over its
// taps, Count of them across (0: as many as the taps have). The sums stay
// within 16 bits while the weights of a screen pixel total 257 at most.
template <int Count>
void averageRows(const QImage& source, const Taps& across, const Taps& down, int top, int bottom,
                 uchar* out, qsizetype outLine)
{
    const int count = Count ? Count : across.count;
    const int width = int(across.total.size());
    const int left = across.pixel.front(), right = across.pixel.back() + 1;
    // x / d rounded, as a multiply and a shift: exact for these numerators.
    std::vector<quint64> inverse(2 * 257 + 1);
    for (size_t d = 1; d < inverse.size(); ++d)
        inverse[d] = ((quint64(1) << 32) + d - 1) / d;
    auto mean = [&](quint64 sums, int shift, int total) {
        const quint64 sum = (sums >> shift) & 0xffffu;
        return quint32(((2 * sum + quint64(total)) * inverse[2 * size_t(total)]) >> 32);
    };
    // First down: each byte of the picture's columns (blue, green, red,
    // alpha) summed over the rows under the screen row, in 16 bits; then
    // across, four such sums at a time as one word.
    const size_t bytes = 4 * size_t(right - left);
    std::vector<quint16> columns(bytes);
    for (int y = top; y < bottom; ++y) {
        std::fill(columns.begin(), columns.end(), 0);
        for (int k = 0; k < down.count; ++k) {
            const quint16 wy = quint16(down.weight[size_t(y) * down.count + k]);
            const uchar* from =
                source.constScanLine(down.pixel[size_t(y) * down.count + k]) + 4 * qsizetype(left);
            quint16* to = columns.data();
            for (size_t j = 0; j < bytes; ++j)
                to[j] = quint16(to[j] + wy * from[j]);
        }
        QRgb* to = reinterpret_cast<QRgb*>(out + y * outLine);
        const int* pixel = across.pixel.data();
        const quint32* weight = across.weight.data();
        for (int i = 0; i < width; ++i, pixel += count, weight += count) {
            quint64 sums = 0;
            for (int k = 0; k < count; ++k) {
                quint64 column;
                std::memcpy(&column, &columns[4 * size_t(pixel[k] - left)], sizeof column);
                sums += weight[k] * column;
            }
            const int total = across.total[i] * down.total[y];
            to[i] = 0xff000000u | mean(sums, 0, total) | (mean(sums, 16, total) << 8) |
                    (mean(sums, 32, total) << 16);
        }
    }
}

// The same for any den, each channel summed in a word of its own. The sums
// and the totals, at most den * den * 255, stay exact in a double for den up
// to 2^20, so its division rounds down right.
void averageRowsWide(const QImage& source, const Taps& across, const Taps& down, int top,
                     int bottom, uchar* out, qsizetype outLine)
{
    const int width = int(across.total.size());
    const int left = across.pixel.front(), right = across.pixel.back() + 1;
    const size_t bytes = 4 * size_t(right - left);
    std::vector<quint32> columns(bytes);
    for (int y = top; y < bottom; ++y) {
        std::fill(columns.begin(), columns.end(), 0);
        for (int k = 0; k < down.count; ++k) {
            const quint32 wy = down.weight[size_t(y) * down.count + k];
            const uchar* from =
                source.constScanLine(down.pixel[size_t(y) * down.count + k]) + 4 * qsizetype(left);
            for (size_t j = 0; j < bytes; ++j)
                columns[j] += wy * from[j];
        }
        QRgb* to = reinterpret_cast<QRgb*>(out + y * outLine);
        const int* pixel = across.pixel.data();
        const quint32* weight = across.weight.data();
        for (int i = 0; i < width; ++i, pixel += across.count, weight += across.count) {
            quint64 sums[3] = {};
            for (int k = 0; k < across.count; ++k) {
                const quint32* column = &columns[4 * size_t(pixel[k] - left)];
                for (int c = 0; c < 3; ++c)
                    sums[c] += quint64(weight[k]) * column[c];
            }
            const double total = double(across.total[i]) * down.total[y];
            QRgb p = 0xff000000u;
            for (int c = 0; c < 3; ++c)
                p |= QRgb((2 * double(sums[c]) + total) / (2 * total)) << (8 * c);
            to[i] = p;
        }
    }
}

} // namespace

void NearestPixels(BandPool& pool, const QImage& source, ViewScale scale, const QRect& area,
                   QImage& out)
{
    if (area.isEmpty())
        return;
    const int width = area.width();
    // Each picture pixel of a row becomes a run of screen pixels; the runs
    // are the same for every row.
    struct Run {
        int pixel, length;
    };
    std::vector<Run> runs;
    for (int i = 0; i < width; ++i) {
        const int p = PictureAt(area.left() + i, scale);
        if (runs.empty() || runs.back().pixel != p)
            runs.push_back({p, 0});
        ++runs.back().length;
    }
    uchar* const bits = out.bits(); // on this thread: it may detach
    const qsizetype line = out.bytesPerLine();
    // Only one screen row in each run of rows is worked out; the others are copies.
    InBands(pool, area.height(), qsizetype(runs.size()), [&](int top, int bottom) {
        int shown = -1; // the picture row the last screen row of this band showed
        for (int y = top; y < bottom; ++y) {
            QRgb* to = reinterpret_cast<QRgb*>(bits + y * line);
            const int row = PictureAt(area.top() + y, scale);
            if (row == shown) {
                std::memcpy(to, bits + (y - 1) * line, size_t(width) * sizeof(QRgb));
                continue;
            }
            const QRgb* from = reinterpret_cast<const QRgb*>(source.constScanLine(row));
            for (const Run& r : runs)
                to = std::fill_n(to, r.length, from[r.pixel]);
            shown = row;
        }
    });
}

void AveragePixels(BandPool& pool, const QImage& source, ViewScale scale, const QRect& area,
                   QImage& out)
{
    if (area.isEmpty())
        return;
    Q_ASSERT(scale.num < scale.den && scale.den <= 1 << 20);
    const Taps across = taps(area.left(), area.width(), source.width(), scale);
    const Taps down = taps(area.top(), area.height(), source.height(), scale);
    uchar* const bits = out.bits(); // on this thread: it may detach
    const qsizetype line = out.bytesPerLine();
    InBands(pool, area.height(), qsizetype(area.width()) * down.count * across.count,
            [&](int top, int bottom) {
        // A screen pixel's weights total den * den: in 16 bits up to 16.
        if (scale.den > 16)
            return averageRowsWide(source, across, down, top, bottom, bits, line);
        switch (across.count) {
        case 2:
            return averageRows<2>(source, across, down, top, bottom, bits, line);
        case 3:
            return averageRows<3>(source, across, down, top, bottom, bits, line);
        default:
            return averageRows<0>(source, across, down, top, bottom, bits, line);
        }
    });
}

