#include "windows/controls/Canvas.h"

#include "core/picture/Twips.h"

#include <QMouseEvent>
#include <QPainter>

Canvas::Canvas(QWidget* parent, int widthPx, int heightPx)
    : QWidget(parent), m_picture(widthPx, heightPx)
{
    setUp();
}

Canvas::Canvas(QWidget* parent, const QImage& picture, ColorValue backColor)
    : QWidget(parent), m_picture(picture, backColor)
{
    setUp();
}

void Canvas::setUp()
{
    // Neither opaque-paint nor static contents: with either, Qt may leave the
    // canvas out when the window around it grows. The image window follows a
    // larger picture only after the canvas has taken its size, and the repaint
    // the canvas asked for then reached only the part that was visible. The
    // subwindow frame marks the area it gains with a plain update, as its
    // rounded mask is still the old one, and an update of a parent skips its
    // opaque children: the new rows stayed unpainted.
    setMouseTracking(true); // moves with no button held still reach the handlers
    setFixedSize(m_picture.size());
    m_picture.setChangeNotice([this](const QRect& area) { pictureChanged(area); });
}

void Canvas::pictureChanged(const QRect& area)
{
    if (size() != m_picture.size()) {
        setFixedSize(m_picture.size());
        m_dirty = {};
    }
    if (m_dirty.contains(area) || area.isEmpty())
        return;
    // Many small writes in one event (a spray, a text stamp) become one repaint.
    if (m_dirty.isEmpty())
        QMetaObject::invokeMethod(
            this,
            [this] {
                update(m_dirty);
                m_dirty = {};
            },
            Qt::QueuedConnection);
    m_dirty |= area;
}

void Canvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage& image = m_picture.Image();
    const QRect r = event->rect() & image.rect();
    painter.drawImage(r.topLeft(), image, r);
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
    const QPointF p = event->position() * TwipsPerPixel;
    emit MouseUp(buttonCode(event->button()), shiftCode(event->modifiers()), float(p.x()),
                 float(p.y()));
    if (rect().contains(event->position().toPoint()))
        emit Click();
}
