#include "windows/controls/Canvas.h"

#include "core/picture/Twips.h"
#include "core/view/ScaledPixels.h"

#include <QMouseEvent>
#include <QPainter>
#include <numeric>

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

void Canvas::setScale(ViewScale scale)
{
    if (scale == m_scale)
        return;
    Q_ASSERT(m_pool);
    m_scale = scale;
    setFixedSize(ViewSize(m_picture.size(), m_scale));
    update();
    settleLater();
}

void Canvas::pictureChanged(const QRect& area)
{
    m_reduced.Changed(area);
    const QSize view = ViewSize(m_picture.size(), m_scale);
    if (size() != view) {
        setFixedSize(view);
        m_dirty = {};
    }
    if (m_dirty.contains(area) || area.isEmpty())
        return;
    // Many small writes in one event (a spray, a text stamp) become one repaint.
    m_dirty |= area;
    settleLater();
}

void Canvas::settleLater()
{
    if (m_settling)
        return;
    m_settling = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_settling = false;
            update(ViewArea(m_dirty, m_scale));
            m_dirty = {};
            emit ViewChanged();
        },
        Qt::QueuedConnection);
}

void Canvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (m_scale == ViewScale()) {
        const QImage& image = m_picture.Image();
        const QRect r = event->rect() & image.rect();
        painter.drawImage(r.topLeft(), image, r);
        return;
    }
    for (const QRect& r : event->region())
        paintScaled(painter, r & rect());
}

void Canvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit Resize();
}

void Canvas::paintScaled(QPainter& painter, const QRect& area)
{
    if (area.isEmpty())
        return;
    // Below 100 % the view starts from the reduced copy the nearest size
    // above it, which at one over a power of two is the view itself; a third
    // comes from the half, which is twice as fast as from the picture.
    ViewScale rest = m_scale;
    int level = 0;
    while (level < ReducedCopies::Deepest && 2 * rest.num <= rest.den) {
        rest.num *= 2;
        ++level;
    }
    const int common = std::gcd(rest.num, rest.den);
    rest = {rest.num / common, rest.den / common};
    const QImage* source = &m_picture.Image();
    bool sampled = false; // no memory for the copy: screen pixels sampled from the picture
    if (level > 0) {
        if (const QImage* copy = m_reduced.At(*m_pool, m_picture.Image(), level)) {
            source = copy;
        } else {
            rest = m_scale;
            sampled = true;
        }
    }
    if (rest == ViewScale()) {
        painter.drawImage(area.topLeft(), *source, area);
        return;
    }
    if (m_scaled.width() < area.width() || m_scaled.height() < area.height()) {
        m_scaled = QImage(std::max(m_scaled.width(), area.width()),
                          std::max(m_scaled.height(), area.height()), QImage::Format_RGB32);
        if (m_scaled.isNull())
            return;
    }
    if (rest.num < rest.den && !sampled)
        AveragePixels(*m_pool, *source, rest, area, m_scaled);
    else
        NearestPixels(*m_pool, *source, rest, area, m_scaled);
    painter.drawImage(area.topLeft(), m_scaled, QRect(QPoint(), area.size()));
}

QPointF Canvas::twips(QPointF position) const
{
    return position * (double(TwipsPerPixel) * m_scale.den / m_scale.num);
}

std::optional<QPoint> Canvas::pointedPixel() const
{
    if (!m_pointer)
        return {};
    const QPointF t = twips(mapFromGlobal(*m_pointer));
    const QPoint pixel(TwipToPixel(float(t.x())), TwipToPixel(float(t.y())));
    if (!QRect(QPoint(), m_picture.size()).contains(pixel))
        return {};
    return pixel;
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
    const QPointF p = twips(event->position());
    emit MouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), float(p.x()),
                   float(p.y()));
}

void Canvas::mouseMoveEvent(QMouseEvent* event)
{
    m_pointer = event->globalPosition();
    settleLater();
    const QPointF p = twips(event->position());
    emit MouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()), float(p.x()),
                   float(p.y()));
}

void Canvas::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = twips(event->position());
    emit MouseUp(buttonCode(event->button()), shiftCode(event->modifiers()), float(p.x()),
                 float(p.y()));
    if (rect().contains(event->position().toPoint()))
        emit Click();
}

void Canvas::leaveEvent(QEvent* event)
{
    m_pointer.reset();
    settleLater();
    QWidget::leaveEvent(event);
}
