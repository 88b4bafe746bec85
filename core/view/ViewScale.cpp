/*
 * Converts between picture and screen pixels in whole-number arithmetic. Areas go through an
 * exclusive right and bottom edge, rounded outwards by ViewArea and inwards by WhollyIn, which
 * uses the inverted ratio.
 */
#include "core/view/ViewScale.h"

#include <algorithm>

int StepOf(ViewScale scale)
{
    // A scale not in the table gives ViewStepCount, one past the last valid index.
    const auto* found = std::find_if(std::begin(ViewSteps), std::end(ViewSteps),
                                     [&](const ViewStep& s) { return s.scale == scale; });
    return int(found - std::begin(ViewSteps));
}

// Floor and ceiling of a * num / den for a >= 0, in 64 bits.
static int below(qint64 a, ViewScale s)
{
    return int(a * s.num / s.den);
}

static int above(qint64 a, ViewScale s)
{
    return int((a * s.num + s.den - 1) / s.den);
}

QSize ViewSize(QSize sizePx, ViewScale scale)
{
    return {above(sizePx.width(), scale), above(sizePx.height(), scale)};
}

QRect ViewArea(const QRect& area, ViewScale scale)
{
    if (area.isEmpty())
        return {};
    return QRect(QPoint(below(area.left(), scale), below(area.top(), scale)),
                 QPoint(above(qint64(area.right()) + 1, scale) - 1,
                        above(qint64(area.bottom()) + 1, scale) - 1));
}

QRect WhollyIn(const QRect& view, ViewScale scale)
{
    if (view.isEmpty())
        return {};
    // At 2/3, screen column 1 gives left 2 and right 3 - 1 = 2, so only picture column 2. Where no
    // pixel fits, right falls below left and the result is empty.
    const ViewScale back{scale.den, scale.num};
    return QRect(QPoint(above(view.left(), back), above(view.top(), back)),
                 QPoint(below(qint64(view.right()) + 1, back) - 1,
                        below(qint64(view.bottom()) + 1, back) - 1));
}

int PictureAt(int v, ViewScale scale)
{
    return int(qint64(v) * scale.den / scale.num);
}
