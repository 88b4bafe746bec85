#pragma once
// The picture box every window draws on and reads: a view of a Picture, which
// it holds for as long as it shows it, of its own or shared with whoever else
// holds it (the image window's document). It paints what the picture holds, gathering the picture's changes into one
// repaint per pass of the event loop, and turns the mouse into events in twips.
// The view may show the picture larger or smaller; the picture, the twips and
// everything the events carry stay in picture pixels.

#include "core/picture/Picture.h"
#include "core/view/ReducedCopies.h"
#include "core/view/ShownTiles.h"
#include "core/view/ViewScale.h"

#include <QWidget>

#include <memory>
#include <optional>

class BandPool;
class DeviceGrid;

class Canvas : public QWidget
{
    Q_OBJECT
public:
    // Shows a white picture of its own.
    explicit Canvas(QWidget* parent = nullptr, int widthPx = 1, int heightPx = 1);
    // Shows a copy of picture; backColor is the colour new area would take.
    Canvas(QWidget* parent, const QImage& picture, ColorValue backColor = RGB(255, 255, 255));
    // Shows a picture that others may hold too; the canvas is the picture's one view.
    Canvas(QWidget* parent, std::shared_ptr<Picture> picture);
    ~Canvas() override;

    Picture& picture() { return m_picture; }
    const Picture& picture() const { return m_picture; }

    ViewScale scale() const { return m_scale; }
    // The widget takes the picture's size at the scale. A scaled view is worked
    // out on the pool's threads, which must outlive the canvas.
    void setScale(ViewScale scale);
    void setBandPool(BandPool& pool) { m_pool = &pool; }
    // The view's reduced copies, to follow pixels that came whole from
    // elsewhere (Open, Paste) before the picture takes them, whatever the
    // scale: handed to the load (LoadPicture's follower), or to FollowAllRows
    // not in place, on any thread while no other pass runs. The picture takes
    // them with the pixels, so no zoom-out then waits for them.
    PixelsFollower* CopiesOfNewPixels();

    // The picture pixel under the mouse pointer, while it is over the picture.
    std::optional<QPoint> pointedPixel() const;

    // Picture pixels shown in colour over the picture, on the screen alone: a
    // preview of what a command would write there. The picture stays as it
    // is; no pixels, no overlay.
    void setOverlay(const QList<QPoint>& pixels, QRgb colour);
    const QList<QPoint>& overlay() const { return m_overlay; }

signals:
    void Click();
    // button: 1 left, 2 right, 4 middle for a press and a release; the held set
    // for a move. X, Y in twips.
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);
    // Once a pass of the event loop at most, after the picture, the scale or
    // the pixel under the pointer may have changed.
    void ViewChanged();
    // The widget has taken another size: the picture's, or the scale's.
    void Resize();
    // At once, as the scale changes: what shows it changes with the repaint.
    void ScaleChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void setUp();
    void pictureChanged(const QRect& area);
    void settleLater();
    // Device pixels to the widget's pixels (2 / 1 where the desktop scales by
    // 2), and the view's scale in device pixels: the scale times that.
    ViewScale deviceRatio() const;
    ViewScale deviceScale() const;
    // The canvas's pixels on the window's device pixels, where the screen shows
    // the view and the pointer is.
    DeviceGrid windowGrid() const;
    // A canvas that never zooms and has no pool is drawn in its own pixels,
    // Qt scaling them to the screen's device pixels.
    bool leavesScalingToQt() const;
    QPointF pointerAt(const QMouseEvent* event) const;
    QPointF twips(QPointF position) const;

    std::shared_ptr<Picture> m_held;
    Picture& m_picture;
    // Where the picture changed since the last repaint was asked for, in
    // picture pixels. When the event loop next runs, Qt is asked to repaint
    // the parts of it whose pixels differ from what the screen shows.
    QRect m_dirty;
    bool m_settling = false; // a settle is queued
    ViewScale m_scale;
    BandPool* m_pool = nullptr;
    ReducedCopies m_reduced;
    ShownTiles m_shown;
    QImage m_scaled; // reused for the scaled pixels of each repaint
    std::optional<QPointF> m_pointer; // global, while over the canvas, to the part of a pixel
    QList<QPoint> m_overlay;
    QRect m_overlayArea; // the overlay's pixels lie in it
    QRgb m_overlayColour = 0;
};
