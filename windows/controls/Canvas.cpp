#include "windows/controls/Canvas.h"

#include "core/picture/Twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

Canvas::Canvas(QWidget* parent, int widthPx, int heightPx)
    : QWidget(parent), m_image(widthPx, heightPx, QImage::Format_RGB32)
{
    m_image.fill(ToRgb32(m_backColor));
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true); // moves with no button held still reach the handlers
    setFixedSize(m_image.size());
}

ColorValue Canvas::Point(float x, float y) const
{
    const int px = TwipToPixel(x), py = TwipToPixel(y);
    if (unsigned(px) >= unsigned(m_image.width()) || unsigned(py) >= unsigned(m_image.height()))
        return OutsideColor;
    return FromRgb32(reinterpret_cast<const QRgb*>(m_image.constScanLine(py))[px]);
}

void Canvas::PSet(float x, float y, ColorValue color)
{
    const int px = TwipToPixel(x), py = TwipToPixel(y);
    if (unsigned(px) >= unsigned(m_image.width()) || unsigned(py) >= unsigned(m_image.height()))
        return;
    reinterpret_cast<QRgb*>(m_image.scanLine(py))[px] = ToRgb32(color);
    markDirty(QRect(px, py, 1, 1));
}

void Canvas::Line(float x1, float y1, float x2, float y2, ColorValue color, LineStyle style)
{
    int ax = TwipToPixel(x1), ay = TwipToPixel(y1);
    int bx = TwipToPixel(x2), by = TwipToPixel(y2);
    m_currentX = x2;
    m_currentY = y2;
    QRect box(QPoint(std::min(ax, bx), std::min(ay, by)), QPoint(std::max(ax, bx), std::max(ay, by)));
    switch (style) {
    case LineStyle::FilledBox:
        fillPixels(box, color);
        return;
    case LineStyle::Box:
        fillPixels(QRect(box.left(), box.top(), box.width(), 1), color);
        fillPixels(QRect(box.left(), box.bottom(), box.width(), 1), color);
        fillPixels(QRect(box.left(), box.top(), 1, box.height()), color);
        fillPixels(QRect(box.right(), box.top(), 1, box.height()), color);
        return;
    case LineStyle::Plain:
        break;
    }
    // Bresenham, both end pixels included; off-canvas pixels are skipped.
    const QRgb rgb = ToRgb32(color);
    const int w = m_image.width(), h = m_image.height();
    long dx = std::labs(long(bx) - ax), dy = -std::labs(long(by) - ay);
    int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1;
    long err = dx + dy;
    int x = ax, y = ay;
    for (;;) {
        if (x >= 0 && x < w && y >= 0 && y < h)
            reinterpret_cast<QRgb*>(m_image.scanLine(y))[x] = rgb;
        if (x == bx && y == by)
            break;
        long e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
    markDirty(box);
}

void Canvas::Circle(float x, float y, float radius, ColorValue color)
{
    const int cx = TwipToPixel(x), cy = TwipToPixel(y);
    const int r = static_cast<int>(std::lround(radius / TwipsPerPixel));
    const QRgb rgb = ToRgb32(color);
    const int w = m_image.width(), h = m_image.height();
    uchar* bits = m_image.bits();
    const qsizetype bpl = m_image.bytesPerLine();
    auto plot = [&](int px, int py) {
        if (unsigned(px) < unsigned(w) && unsigned(py) < unsigned(h))
            reinterpret_cast<QRgb*>(bits + py * bpl)[px] = rgb;
    };
    // Midpoint circle: eight symmetric points per step.
    int dx = r, dy = 0, err = 1 - r;
    while (dx >= dy) {
        plot(cx + dx, cy + dy);
        plot(cx - dx, cy + dy);
        plot(cx + dx, cy - dy);
        plot(cx - dx, cy - dy);
        plot(cx + dy, cy + dx);
        plot(cx - dy, cy + dx);
        plot(cx + dy, cy - dx);
        plot(cx - dy, cy - dx);
        ++dy;
        if (err < 0) {
            err += 2 * dy + 1;
        } else {
            --dx;
            err += 2 * (dy - dx) + 1;
        }
    }
    markDirty(QRect(cx - r, cy - r, 2 * r + 1, 2 * r + 1));
}

void Canvas::setWidth(float twips)
{
    resizeImage(std::max(1, TwipToPixel(twips)), m_image.height());
}

void Canvas::setHeight(float twips)
{
    resizeImage(m_image.width(), std::max(1, TwipToPixel(twips)));
}

void Canvas::resizeImage(int widthPx, int heightPx)
{
    if (widthPx == m_image.width() && heightPx == m_image.height())
        return;
    QImage resized(widthPx, heightPx, QImage::Format_RGB32);
    resized.fill(ToRgb32(m_backColor));
    const int w = std::min(widthPx, m_image.width()), h = std::min(heightPx, m_image.height());
    for (int y = 0; y < h; ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(m_image.constScanLine(y)), w,
                    reinterpret_cast<QRgb*>(resized.scanLine(y)));
    m_image = std::move(resized);
    setFixedSize(m_image.size());
    markDirty(m_image.rect());
}

void Canvas::setBackColor(ColorValue color)
{
    m_backColor = color;
    fillPixels(m_image.rect(), color);
}

void Canvas::setPicture(const QImage& picture)
{
    m_image = picture.convertToFormat(QImage::Format_RGB32);
    setFixedSize(m_image.size());
    markDirty(m_image.rect());
}

void Canvas::fillPixels(QRect r, ColorValue color)
{
    r &= m_image.rect();
    if (r.isEmpty())
        return;
    const QRgb rgb = ToRgb32(color);
    for (int y = r.top(); y <= r.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(m_image.scanLine(y)) + r.left(), r.width(), rgb);
    markDirty(r);
}

void Canvas::markDirty(const QRect& r)
{
    if (m_dirty.contains(r))
        return;
    const QRect clipped = r & m_image.rect();
    if (clipped.isEmpty())
        return;
    // Many small writes in one event (a spray, a filter walk) become one repaint.
    if (m_dirty.isEmpty())
        QMetaObject::invokeMethod(
            this,
            [this] {
                update(m_dirty);
                m_dirty = {};
            },
            Qt::QueuedConnection);
    m_dirty |= clipped;
}

void Canvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect r = event->rect() & m_image.rect();
    painter.drawImage(r.topLeft(), m_image, r);
}

static int buttonCode(Qt::MouseButtons buttons)
{
    return (buttons & Qt::LeftButton ? 1 : 0) | (buttons & Qt::RightButton ? 2 : 0) |
           (buttons & Qt::MiddleButton ? 4 : 0);
}

static int shiftCode(Qt::KeyboardModifiers mods)
{
    return (mods & Qt::ShiftModifier ? 1 : 0) | (mods & Qt::ControlModifier ? 2 : 0) |
           (mods & Qt::AltModifier ? 4 : 0);
}

void Canvas::mousePressEvent(QMouseEvent* event)
{
    const QPointF p = event->position() * TwipsPerPixel;
    emit MouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), float(p.x()),
                   float(p.y()));
}

void Canvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = event->position() * TwipsPerPixel;
    emit MouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()), float(p.x()),
                   float(p.y()));
}

void Canvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (rect().contains(event->position().toPoint()))
        emit Click();
}
