#include "core/tools/DrawingTools.h"

#include "core/picture/Twips.h"
#include "core/picture/Picture.h"

#include <cmath>
#include <cstdint>
#include <vector>

void PencilTool(Picture& pc, float x, float y, ColorValue color)
{
    pc.Line(pc.CurrentX(), pc.CurrentY(), x, y, color);
}

void BrushTool(Picture& pc, float x, float y, ColorValue color, int size)
{
    const std::int16_t reach = std::int16_t(size * 15);
    for (int r = 1; r <= reach; r += 15) {
        pc.Circle(x, y, float(r), color);
        pc.Circle(x + 15, y + 15, float(r), color);
        pc.Circle(x, y + 15, float(r), color);
    }
}

void BoxTool(Picture& pc, float x, float y, ColorValue color, bool filled)
{
    pc.Line(pc.CurrentX(), pc.CurrentY(), x, y, color,
            filled ? Picture::LineStyle::FilledBox : Picture::LineStyle::Box);
}

ColorValue PickColor(const Picture& pc, float x, float y)
{
    // Each test looks at the position as it came, not at an earlier clamp.
    float px = x, py = y;
    if (x < 0)
        px = 0;
    if (y < 0)
        py = 0;
    if (x > pc.Width() - 15)
        px = pc.Width() - 15;
    if (y > pc.Height() - 15)
        py = pc.Height() - 15;
    return pc.Point(px, py);
}

void EraserTool(Picture& pc, float x, float y, ColorValue color, int size)
{
    const double s = std::int16_t(size * 15) / 2.0;
    pc.Line(float(x - s), float(y - s), float(x + s), float(y + s), color,
            Picture::LineStyle::FilledBox);
}

void SprayTool(Picture& pc, float x, float y, ColorValue color, int size, RandomGenerator& random)
{
    const double s = std::int16_t(size * 15) / 2.0;
    // Where the grid's columns and rows fall, mapped as PSet maps (x + i, y + j).
    std::vector<int> columns(size + 1), rows(size + 1);
    for (int k = 0; k <= size; ++k) {
        columns[k] = TwipToPixel(float(x + (-s + 15.0 * k)));
        rows[k] = TwipToPixel(float(y + (-s + 15.0 * k)));
    }
    const QRgb rgb = ToRgb32(color);
    const QRect reach(QPoint(columns.front(), rows.front()), QPoint(columns.back(), rows.back()));
    pc.Draw(reach, [&](QImage& image) {
        const unsigned w = unsigned(image.width()), h = unsigned(image.height());
        uchar* bits = image.bits();
        const qsizetype bpl = image.bytesPerLine();
        // Every grid point takes its draw, on the canvas or not, so the pattern
        // is the one a PSet per point would leave.
        for (int a = 0; a <= size; ++a) {
            const unsigned px = unsigned(columns[a]);
            for (int b = 0; b <= size; ++b) {
                const std::uint32_t d = (random.Draw() * 10) >> 24; // floor(10 x Rnd()) exactly
                const unsigned py = unsigned(rows[b]);
                if ((d == 3 || d == 5) && px < w && py < h)
                    reinterpret_cast<QRgb*>(bits + py * bpl)[px] = rgb;
            }
        }
    });
}
