#include "frame/Workspace.h"

#include <QMdiSubWindow>
#include <QScrollBar>
#include <QWheelEvent>

Workspace::Workspace(QWidget* parent) : QMdiArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void Workspace::HoldOrigin()
{
    if (horizontalScrollBar()->value() == 0 && verticalScrollBar()->value() == 0)
        return;
    // 0 is always in the range, which spans the view at the origin and the windows.
    const QList<QMdiSubWindow*> windows = subWindowList();
    QList<QPoint> shown;
    for (const QMdiSubWindow* window : windows)
        shown.append(window->pos());
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    for (qsizetype i = 0; i < windows.size(); ++i)
        windows[i]->move(shown[i]);
}

QSize Workspace::RoomFor(QSize frameSize) const
{
    const QSize room = maximumViewportSize();
    const int barHeight = horizontalScrollBar()->sizeHint().height();
    const int barWidth = verticalScrollBar()->sizeHint().width();
    bool across = frameSize.width() > room.width();
    bool down = frameSize.height() > room.height();
    if (across && !down)
        down = frameSize.height() > room.height() - barHeight;
    if (down && !across)
        across = frameSize.width() > room.width() - barWidth;
    return room - QSize(down ? barWidth : 0, across ? barHeight : 0);
}

void Workspace::scrollContentsBy(int dx, int dy)
{
    QMdiArea::scrollContentsBy(dx, dy);
    for (QMdiSubWindow* window : subWindowList())
        if (window != m_scrolling)
            window->move(window->pos() - QPoint(dx, dy));
}

void Workspace::wheelEvent(QWheelEvent* event)
{
    event->accept();
    // Ctrl and the wheel zoom the picture under the pointer; elsewhere they do nothing.
    if (event->modifiers() & Qt::ControlModifier)
        return;
    // A notch is 120 eighths of a degree. Qt's own steps follow the size of
    // the windows inside, hundreds of pixels for a large picture.
    QPoint pixels = event->pixelDelta();
    if (pixels.isNull()) {
        m_turn += event->angleDelta();
        pixels = m_turn * PixelsPerNotch / 120;
        m_turn -= pixels * 120 / PixelsPerNotch;
    }
    if (event->modifiers() & Qt::ShiftModifier)
        pixels = pixels.transposed();
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() - pixels.x());
    verticalScrollBar()->setValue(verticalScrollBar()->value() - pixels.y());
}

bool Workspace::viewportEvent(QEvent* event)
{
    // Qt would keep the scrolled offset as a range of empty workspace, and
    // place the next window in the far corner of it.
    if (event->type() == QEvent::ChildRemoved &&
        viewport()->findChildren<QMdiSubWindow*>(Qt::FindDirectChildrenOnly).isEmpty()) {
        horizontalScrollBar()->setValue(0);
        verticalScrollBar()->setValue(0);
    }
    return QMdiArea::viewportEvent(event);
}
