#pragma once
// How a widget's pixels lie on the device pixels of what it is painted on,
// where the desktop has more device pixels than the widget has pixels (3 to
// 2, 2 to 1). The widget's corner need not fall on a device pixel's corner: at
// 3 / 2 a widget 69 pixels into its window begins halfway into device pixel
// 103. Its view is laid on whole device pixels from the one nearest that
// corner (104; Qt rounds the widget's own area so), the view's device pixel 0.

#include "core/view/ViewScale.h"

#include <QPointF>
#include <QRect>
#include <QRectF>

class DeviceGrid
{
public:
    // ratio: device pixels to the widget's; corner: where the widget's corner
    // lies on the paint device, in device pixels.
    DeviceGrid(ViewScale ratio, QPointF corner);

    // The view's device pixels that show any of the widget's pixels in area.
    QRect Touching(const QRect& area) const;
    // The view's device pixels that lie wholly inside the widget's area.
    QRect WhollyIn(const QRect& area) const;
    // The widget's pixels that any of the view's device pixels lie on.
    QRect Covering(const QRect& device) const;
    // Where the view's device pixels lie, in the widget's pixels.
    QRectF Exact(const QRect& device) const;
    // The view's device pixel under a point of the widget.
    QPoint At(QPointF point) const;

private:
    ViewScale m_ratio;
    QPoint m_shift; // the widget's corner from the view's device pixel 0, in 1 / den device pixels
};
