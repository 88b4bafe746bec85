#include "core/effects/Sea.h"

#include "core/effects/Transpose.h"
#include "core/effects/TwipGrid.h"

#include <cmath>
#include <vector>

void Sea(QImage& canvas, int strength)
{
    const int w = canvas.width(), h = canvas.height();
    if (w == 0 || h == 0)
        return;
    // The sideways shift depends on the column alone and the vertical one on
    // the row alone, so each is worked out once per column and once per row.
    std::vector<int> toX(w), toY(h);
    for (int k = 0; k < w; ++k)
        toX[k] = ShiftedPixel(k, strength * std::sin(GridTwips(k) / TwipsPerPixel));
    for (int j = 0; j < h; ++j)
        toY[j] = ShiftedPixel(j, strength * std::cos(GridTwips(j) / TwipsPerPixel));

    // The order of the walk decides the result. Walking down the columns of a
    // row-major picture would touch a new memory page at every step, so the
    // walk runs over a column-major working copy instead.
    ColumnMajor columns(canvas);
    RowsToColumns(canvas, columns);
    for (int k = 0; k < w; ++k) {
        if (!Inside(toX[k], w))
            continue; // the whole column lands off the side
        const QRgb* from = columns.column(k);
        QRgb* to = columns.column(toX[k]);
        // from and to may be the same column: each read sees the earlier writes.
        for (int j = 0; j < h; ++j)
            if (Inside(toY[j], h))
                to[toY[j]] = from[j];
    }
    ColumnsToRows(columns, canvas);
}
