#include "core/view/ViewScale.h"

#include <algorithm>
#include <cmath>
#include <numeric>

int StepOf(ViewScale scale)
{
    // A scale not in the table gives ViewStepCount, one past the last valid index.
    const auto* found = std::find_if(std::begin(ViewSteps), std::end(ViewSteps),
                                     [&](const ViewStep& s) { return s.scale == scale; });
    return int(found - std::begin(ViewSteps));
}

ViewScale StepFrom(ViewScale scale, int steps)
{
    for (; steps > 0; --steps) {
        const auto* above = std::find_if(std::begin(ViewSteps), std::end(ViewSteps),
                                         [&](const ViewStep& s) { return scale < s.scale; });
        if (above == std::end(ViewSteps))
            break;
        scale = above->scale;
    }
    for (; steps < 0; ++steps) {
        const auto below = std::find_if(std::rbegin(ViewSteps), std::rend(ViewSteps),
                                         [&](const ViewStep& s) { return s.scale < scale; });
        if (below == std::rend(ViewSteps))
            break;
        scale = below->scale;
    }
    return scale;
}

ViewScale ScaleOf(qint64 num, qint64 den)
{
    // Beyond the range, and so beyond what an int holds, it is an end.
    if (num * SmallestScale.den < den * SmallestScale.num)
        return SmallestScale;
    if (num * LargestScale.den > den * LargestScale.num)
        return LargestScale;
    qint64 common = std::gcd(num, den);
    num /= common;
    den /= common;
    if (den > FinestDen) {
        num = num * FinestDen / den;
        den = FinestDen;
        common = std::gcd(num, den);
        num /= common;
        den /= common;
    }
    return ViewScale{int(num), int(den)};
}

ViewScale ScaleOfPercent(double percent)
{
    for (const ViewStep& step : ViewSteps)
        if (QString::number(percent) + "%" == step.percent)
            return step.scale;
    const double tenths = std::round(std::clamp(percent, 100.0 * SmallestScale.num / SmallestScale.den,
                                                100.0 * LargestScale.num / LargestScale.den) * 10);
    return ScaleOf(qint64(tenths), 1000);
}

QString PercentText(ViewScale scale)
{
    const int step = StepOf(scale);
    if (step < ViewStepCount)
        return ViewSteps[step].percent;
    return QString::number(std::round(1000.0 * scale.num / scale.den) / 10) + "%";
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
