#include "windows/controls/CrossHair.h"

#include <QPainter>

static constexpr int Gap = 2, Arm = 5; // pixels from the marked one to each arm, each arm's length

CrossHair::CrossHair(QWidget* over) : QWidget(over)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(over->rect());
}

void CrossHair::setPixel(QPoint pixel)
{
    if (pixel == m_pixel)
        return;
    update(marked());
    m_pixel = pixel;
    update(marked());
}

QRect CrossHair::marked() const
{
    const int reach = Gap + Arm + 1; // the white edge included
    return QRect(m_pixel, QSize(1, 1)).adjusted(-reach, -reach, reach, reach);
}

void CrossHair::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QPointF centre = QPointF(m_pixel) + QPointF(0.5, 0.5);
    const double from = Gap + 0.5, to = Gap + Arm + 0.5;
    const QLineF arms[] = {
        {centre + QPointF(-from, 0), centre + QPointF(-to, 0)},
        {centre + QPointF(from, 0), centre + QPointF(to, 0)},
        {centre + QPointF(0, -from), centre + QPointF(0, -to)},
        {centre + QPointF(0, from), centre + QPointF(0, to)},
    };
    painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap));
    painter.drawLines(arms, 4);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::FlatCap));
    painter.drawLines(arms, 4);
}
