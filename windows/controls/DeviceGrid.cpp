#include "windows/controls/DeviceGrid.h"

#include <cmath>

// Division rounded down and up, for numerators of either sign.
static qint64 floorDiv(qint64 a, qint64 b)
{
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

static qint64 ceilDiv(qint64 a, qint64 b)
{
    return -floorDiv(-a, b);
}

DeviceGrid::DeviceGrid(ViewScale ratio, QPointF corner) : m_ratio(ratio)
{
    // In 1 / den device pixels the corner is a whole number; device pixel 0
    // is the nearest whole one, a half going up as Qt rounds.
    const auto shift = [den = ratio.den](double at) {
        const qint64 c = std::llround(at * den);
        return int(c - floorDiv(2 * c + den, 2 * qint64(den)) * den);
    };
    m_shift = QPoint(shift(corner.x()), shift(corner.y()));
}

// The cells of a grid that the pixels of r lie on, the grid's edges at
// (v * mul + shift) / div: outward every cell any pixel touches, else only the
// cells wholly inside r.
static QRect Span(const QRect& r, qint64 mul, QPoint shift, qint64 div, bool outward)
{
    if (r.isEmpty())
        return {};
    const auto first = [&](qint64 v, int s) {
        return int(outward ? floorDiv(v * mul + s, div) : ceilDiv(v * mul + s, div));
    };
    const auto last = [&](qint64 v, int s) {
        return int(outward ? ceilDiv((v + 1) * mul + s, div) : floorDiv((v + 1) * mul + s, div)) - 1;
    };
    return QRect(QPoint(first(r.left(), shift.x()), first(r.top(), shift.y())),
                 QPoint(last(r.right(), shift.x()), last(r.bottom(), shift.y())));
}

QRect DeviceGrid::Touching(const QRect& area) const
{
    return Span(area, m_ratio.num, m_shift, m_ratio.den, true);
}

QRect DeviceGrid::WhollyIn(const QRect& area) const
{
    return Span(area, m_ratio.num, m_shift, m_ratio.den, false);
}

QRect DeviceGrid::Covering(const QRect& device) const
{
    return Span(device, m_ratio.den, -m_shift, m_ratio.num, true);
}

QRectF DeviceGrid::Exact(const QRect& device) const
{
    const int num = m_ratio.num, den = m_ratio.den;
    const auto at = [num, den](qint64 d, int shift) { return double(d * den - shift) / num; };
    return QRectF(QPointF(at(device.left(), m_shift.x()), at(device.top(), m_shift.y())),
                  QPointF(at(device.right() + qint64(1), m_shift.x()),
                          at(device.bottom() + qint64(1), m_shift.y())));
}

QPoint DeviceGrid::At(QPointF point) const
{
    // A point within 1 / 1024 of a device pixel of the next one counts as on
    // it: the pointer's place in the window is a device pixel divided by the
    // ratio, which a double does not hold exactly.
    const int num = m_ratio.num, den = m_ratio.den;
    const auto at = [num, den](double x, int shift) {
        return int(std::floor((x * num + shift) / den + 1.0 / 1024));
    };
    return QPoint(at(point.x(), m_shift.x()), at(point.y(), m_shift.y()));
}
