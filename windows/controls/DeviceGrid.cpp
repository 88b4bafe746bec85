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

QRect DeviceGrid::Touching(const QRect& area) const
{
    if (area.isEmpty())
        return {};
    const int num = m_ratio.num, den = m_ratio.den;
    return QRect(QPoint(int(floorDiv(qint64(area.left()) * num + m_shift.x(), den)),
                        int(floorDiv(qint64(area.top()) * num + m_shift.y(), den))),
                 QPoint(int(ceilDiv((area.right() + qint64(1)) * num + m_shift.x(), den)) - 1,
                        int(ceilDiv((area.bottom() + qint64(1)) * num + m_shift.y(), den)) - 1));
}

QRect DeviceGrid::WhollyIn(const QRect& area) const
{
    if (area.isEmpty())
        return {};
    const int num = m_ratio.num, den = m_ratio.den;
    return QRect(QPoint(int(ceilDiv(qint64(area.left()) * num + m_shift.x(), den)),
                        int(ceilDiv(qint64(area.top()) * num + m_shift.y(), den))),
                 QPoint(int(floorDiv((area.right() + qint64(1)) * num + m_shift.x(), den)) - 1,
                        int(floorDiv((area.bottom() + qint64(1)) * num + m_shift.y(), den)) - 1));
}

QRect DeviceGrid::Covering(const QRect& device) const
{
    if (device.isEmpty())
        return {};
    const int num = m_ratio.num, den = m_ratio.den;
    return QRect(QPoint(int(floorDiv(qint64(device.left()) * den - m_shift.x(), num)),
                        int(floorDiv(qint64(device.top()) * den - m_shift.y(), num))),
                 QPoint(int(ceilDiv((device.right() + qint64(1)) * den - m_shift.x(), num)) - 1,
                        int(ceilDiv((device.bottom() + qint64(1)) * den - m_shift.y(), num)) - 1));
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
