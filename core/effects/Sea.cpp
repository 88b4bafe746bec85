#include "core/effects/Sea.h"

#include "core/effects/TwipGrid.h"
#include "core/picture/BandPool.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

// The walk reads the picture it is rewriting, so one colour can be moved
// several times, and column by column it could only run on one thread. It is
// worked out instead as where each pixel's final colour lies in the picture
// as it was; the rows of a new picture then fill in parallel from that one.
//
// The move of column k copies it to column toX[k] (left out when that lies
// off the picture), row j to row toY[j]. Every move writes the same rows, the
// "landing rows" (those some toY[j] hits), each from the last row j landing
// there, called its source. So on a landing row a column ends with what the
// last move into it wrote, and that move read its column after the last
// earlier move into that one, and so on back: following these moves back,
// column by column and source by source, until a column with no earlier move
// into it or a row that is not a landing row, gives the pixel of the old
// picture.
// The columns' part and the rows' part of that chain are worked out once each;
// a pixel follows as many steps as the shorter of the two allows.
//
// A column whose move lands on itself reads rows it has already written in
// that same move. Its rows' chain starts instead with the row whose colour its
// last write to the row carries: the source, or, if an earlier row of the move
// landed on the source first, what that one carried.

namespace {

constexpr int NoRow = -1;

// For each column, the columns the chain goes through, the column itself first.
struct ColumnChains {
    int longest = 0;            // the most steps of any column
    std::vector<int> columns;   // (longest + 1) per column
    std::vector<std::uint8_t> steps;
    std::vector<std::uint8_t> inPlace; // the column's last move lands on itself
};

ColumnChains ChainColumns(const std::vector<int>& toX)
{
    const int w = int(toX.size());
    // last: the last move into each column; earlier: the last move from a
    // column further left, the one whose result the column's own move reads.
    std::vector<int> last(w, -1), earlier(w, -1);
    for (int k = 0; k < w; ++k)
        if (Inside(toX[k], w)) {
            last[toX[k]] = k;
            if (toX[k] > k)
                earlier[toX[k]] = k;
        }
    ColumnChains chains;
    std::vector<int> length(w, 0);
    for (int c = 0; c < w; ++c) {
        if (last[c] < 0)
            continue;
        int n = 1;
        for (int k = last[c]; earlier[k] >= 0; k = earlier[k])
            ++n;
        length[c] = n;
        chains.longest = std::max(chains.longest, n);
    }
    const int stride = chains.longest + 1;
    chains.columns.resize(size_t(w) * stride);
    chains.steps.resize(w);
    chains.inPlace.resize(w);
    for (int c = 0; c < w; ++c) {
        int* chain = &chains.columns[size_t(c) * stride];
        chain[0] = c;
        for (int i = 1, k = last[c]; i <= length[c]; ++i, k = earlier[k])
            chain[i] = k;
        chains.steps[c] = std::uint8_t(length[c]);
        chains.inPlace[c] = last[c] == c;
    }
    return chains;
}

struct RowSources {
    std::vector<int> source;  // the last row landing on each row, or NoRow
    std::vector<int> carried; // for a move onto itself, whose colour that row carries
};

RowSources SourceRows(const std::vector<int>& toY)
{
    const int h = int(toY.size());
    RowSources rows{std::vector<int>(h, NoRow), std::vector<int>(h, NoRow)};
    // firstOnto: the last earlier row landing on each row before the walk reads it.
    std::vector<int> firstOnto(h, NoRow), carries(h);
    for (int j = 0; j < h; ++j)
        if (Inside(toY[j], h)) {
            rows.source[toY[j]] = j;
            if (toY[j] > j)
                firstOnto[toY[j]] = j;
        }
    for (int j = 0; j < h; ++j)
        carries[j] = firstOnto[j] == NoRow ? j : carries[firstOnto[j]];
    for (int t = 0; t < h; ++t)
        if (rows.source[t] != NoRow)
            rows.carried[t] = carries[rows.source[t]];
    return rows;
}

} // namespace

void Sea(BandPool& pool, const QImage& picture, QImage& result, int strength)
{
    Q_ASSERT(picture.format() == QImage::Format_RGB32 && result.size() == picture.size());
    Q_ASSERT(result.constBits() != picture.constBits());
    const int w = picture.width(), h = picture.height();
    if (w == 0 || h == 0)
        return;
    // The sideways shift depends on the column alone and the vertical one on
    // the row alone, so each is worked out once per column and once per row.
    std::vector<int> toX(w), toY(h);
    for (int k = 0; k < w; ++k)
        toX[k] = ShiftedPixel(k, strength * std::sin(GridTwips(k) / TwipsPerPixel));
    for (int j = 0; j < h; ++j)
        toY[j] = ShiftedPixel(j, strength * std::cos(GridTwips(j) / TwipsPerPixel));
    const ColumnChains columns = ChainColumns(toX);
    const RowSources rows = SourceRows(toY);
    const int longest = columns.longest, stride = longest + 1;

    const uchar* const from = picture.constBits();
    uchar* const to = result.bits();
    const qsizetype fromLine = picture.bytesPerLine(), toLine = result.bytesPerLine();
    auto fromRow = [&](int y) { return reinterpret_cast<const QRgb*>(from + y * fromLine); };
    InBands(pool, h, w, [&](int top, int bottom) {
        // The rows of the picture each step of this row's chain reaches, for
        // a column moved elsewhere and for one moved onto itself, and how
        // many steps each allows.
        std::vector<const QRgb*> chain(2 * size_t(stride));
        WriteRows(pool, to, top, bottom, [&](int t) {
            QRgb* const out = reinterpret_cast<QRgb*>(to + t * toLine);
            if (rows.source[t] == NoRow || longest == 0) {
                std::memcpy(out, fromRow(t), size_t(w) * sizeof(QRgb)); // no move writes here
                return;
            }
            int steps[2];
            for (int kind = 0; kind < 2; ++kind) {
                const QRgb** reached = &chain[size_t(kind) * stride];
                int r = kind == 0 ? rows.source[t] : rows.carried[t];
                reached[0] = fromRow(t);
                reached[1] = fromRow(r);
                steps[kind] = 1;
                while (steps[kind] < longest && rows.source[r] != NoRow) {
                    r = rows.source[r];
                    reached[++steps[kind]] = fromRow(r);
                }
            }
            for (int c = 0; c < w; ++c) {
                const int kind = columns.inPlace[c];
                const int n = std::min<int>(columns.steps[c], steps[kind]);
                out[c] = chain[size_t(kind) * stride + n][columns.columns[size_t(c) * stride + n]];
            }
        });
    });
}
