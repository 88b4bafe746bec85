#include "windows/controls/Canvas.h"

#include "core/picture/BandPool.h"
#include "core/picture/Twips.h"
#include "core/view/ScaledView.h"
#include "windows/controls/DeviceGrid.h"

#include <QBackingStore>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>
#include <numeric>

Canvas::Canvas(QWidget* parent, int widthPx, int heightPx)
    : Canvas(parent, std::make_shared<Picture>(widthPx, heightPx))
{
}

Canvas::Canvas(QWidget* parent, const QImage& picture, ColorValue backColor)
    : Canvas(parent, std::make_shared<Picture>(picture, backColor))
{
}

Canvas::Canvas(QWidget* parent, std::shared_ptr<Picture> picture)
    : QWidget(parent), m_held(std::move(picture)), m_picture(*m_held)
{
    setUp();
}

// The picture may go on without its view.
Canvas::~Canvas()
{
    m_picture.setChangeNotice({});
    m_picture.setWriteNotice({});
    m_picture.setFollower(nullptr);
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
    m_picture.setFollower(&m_reduced);
    m_reduced.setFollowing(false); // until the view is smaller than the picture
    // Above 100 % a picture pixel is many screen pixels: there a repaint is
    // worth confining to the pixels that came out different. At 100 % and
    // below keeping and comparing them costs more than the repaint saves.
    m_picture.setWriteNotice([this](const QRect& area) {
        if (m_scale.num > m_scale.den)
            m_shown.Writing(m_picture.Image(), area);
    });
}

void Canvas::setScale(ViewScale scale)
{
    if (scale == m_scale)
        return;
    Q_ASSERT(m_pool);
    m_scale = scale;
    m_reduced.setFollowing(scale.num < scale.den);
    setFixedSize(ViewSize(m_picture.size(), m_scale));
    update();
    settleLater();
    emit ScaleChanged();
}

PixelsFollower* Canvas::CopiesOfNewPixels()
{
    m_reduced.FollowNextPass();
    return &m_reduced;
}

void Canvas::pictureChanged(const QRect& area)
{
    m_shown.Changed(area);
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
            QRegion view;
            const ViewScale scale = deviceScale();
            const DeviceGrid grid = windowGrid();
            for (const QRect& r : m_shown.Differing(m_picture.Image()))
                view += grid.Covering(ShownFrom(r, scale));
            m_shown.Forget();
            update(view);
            m_dirty = {};
            emit ViewChanged();
        },
        Qt::QueuedConnection);
}

// The view is worked out in the screen's device pixels: below 100 % each is
// the mean of the picture area it covers, above picture pixels are squares of
// them, at a ratio of 1.5 or 2 as at 1.
ViewScale Canvas::deviceRatio() const
{
    const double ratio = devicePixelRatioF();
    for (int den = 1; den < 8; ++den)
        if (std::abs(ratio * den - std::round(ratio * den)) < 1e-6)
            return {int(std::round(ratio * den)), den};
    return {std::max(1, int(std::round(ratio * 8))), 8};
}

ViewScale Canvas::deviceScale() const
{
    const ViewScale ratio = deviceRatio();
    qint64 num = qint64(m_scale.num) * ratio.num, den = qint64(m_scale.den) * ratio.den;
    const qint64 common = std::gcd(num, den);
    num /= common, den /= common;
    if (den > FinestDen) { // a typed scale's finest den: as near as the sums allow
        num = std::max<qint64>(1, num * FinestDen / den);
        den = FinestDen;
    }
    return {int(num), int(den)};
}

DeviceGrid Canvas::windowGrid() const
{
    const ViewScale ratio = deviceRatio();
    return DeviceGrid(ratio, QPointF(mapTo(window(), QPoint())) * ratio.num / ratio.den);
}

bool Canvas::leavesScalingToQt() const
{
    return m_scale == ViewScale() && !m_pool;
}

void Canvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QImage& image = m_picture.Image();
    // A grab paints elsewhere; only what reaches the window counts as shown.
    const bool toScreen = backingStore() && redirected(nullptr) == backingStore()->paintDevice();
    const ViewScale ratio = deviceRatio(), scale = deviceScale();
    // On the window the canvas's corner may lie between two device pixels;
    // in a grab it lies on one.
    const DeviceGrid grid(ratio, painter.deviceTransform().map(QPointF()));
    const QRect deviceView(QPoint(), ViewSize(m_picture.size(), scale));
    for (const QRect& r : event->region()) {
        const QRect area = r & rect();
        if (area.isEmpty())
            continue;
        if (m_scale == ViewScale() && (ratio == ViewScale() || !m_pool)) {
            // A canvas that never zooms needs no pool; on a screen of more
            // device pixels one without (a swatch, the palette) leaves them to Qt.
            painter.drawImage(area.topLeft(), image, area);
        } else {
            // Every device pixel the area touches, drawn on its own device
            // pixel; and one more on each side where Qt's rounding of the area
            // to device pixels may reach it.
            QRect device = grid.Touching(area);
            if (ratio.den > 1)
                device.adjust(-1, -1, 1, 1);
            device &= deviceView;
            const ScreenPixels pixels = ViewPixels(*m_pool, image, m_reduced, scale, device, m_scaled);
            if (pixels.image)
                painter.drawImage(grid.Exact(device), *pixels.image, pixels.from);
        }
        if (toScreen) {
            // The picture pixels whose every device pixel was just painted.
            m_shown.Shown(image, ShownWhollyIn(grid.WhollyIn(area) & deviceView, scale));
        }
    }
    // Over the picture, each pixel on every device pixel that shows any of
    // it, so that it shows below 100 % too.
    if (!m_overlay.isEmpty() && event->region().intersects(grid.Covering(ViewArea(m_overlayArea, scale)))) {
        const QRect painted = event->region().boundingRect();
        for (const QPoint& p : m_overlay) {
            const QRectF screen = grid.Exact(ViewArea(QRect(p, QSize(1, 1)), scale));
            if (screen.intersects(painted))
                painter.fillRect(screen, QColor::fromRgb(m_overlayColour));
        }
    }
}

void Canvas::setOverlay(const QList<QPoint>& pixels, QRgb colour)
{
    const QRect picture(QPoint(), m_picture.size());
    QRect area;
    m_overlay.clear();
    for (const QPoint& p : pixels)
        if (picture.contains(p)) {
            m_overlay.append(p);
            area |= QRect(p, QSize(1, 1));
        }
    update(windowGrid().Covering(ViewArea(m_overlayArea | area, deviceScale())));
    m_overlayArea = area;
    m_overlayColour = colour;
}

void Canvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    emit Resize();
}

// Qt 6.4 gives a widget the pointer's place rounded to its whole pixels; the
// place in the window keeps the part of a pixel, a device pixel of a screen
// of more of them. An event sent to the canvas itself has its own place there.
QPointF Canvas::pointerAt(const QMouseEvent* event) const
{
    const QPointF inWindow = event->scenePosition() - QPointF(mapTo(window(), QPoint()));
    const QPointF apart = inWindow - event->position();
    return std::abs(apart.x()) <= 0.5 && std::abs(apart.y()) <= 0.5 ? inWindow : event->position();
}

// The pointer lands on the picture pixel shown on the device pixel under it.
QPointF Canvas::twips(QPointF position) const
{
    if (leavesScalingToQt())
        return position * TwipsPerPixel;
    const QPoint device = windowGrid().At(position);
    const ViewScale scale = deviceScale();
    const auto along = [scale](int d) { return double(qint64(d) * TwipsPerPixel * scale.den) / scale.num; };
    return {along(device.x()), along(device.y())};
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
    const QPointF p = twips(pointerAt(event));
    emit MouseDown(buttonCode(event->button()), shiftCode(event->modifiers()), float(p.x()),
                   float(p.y()));
}

void Canvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = pointerAt(event);
    m_pointer = mapToGlobal(at);
    settleLater();
    const QPointF p = twips(at);
    emit MouseMove(buttonCode(event->buttons()), shiftCode(event->modifiers()), float(p.x()),
                   float(p.y()));
}

void Canvas::mouseReleaseEvent(QMouseEvent* event)
{
    const QPointF p = twips(pointerAt(event));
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
