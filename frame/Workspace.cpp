#include "frame/Workspace.h"

#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QWheelEvent>

Workspace::Workspace(QWidget* parent) : QMdiArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void Workspace::wheelEvent(QWheelEvent* event)
{
    if (!(event->modifiers() & Qt::ShiftModifier)) {
        QMdiArea::wheelEvent(event);
        return;
    }
    // The same turn of the wheel, sideways. Without Shift, or the bar would
    // take it as a page.
    QWheelEvent sideways(event->position(), event->globalPosition(),
                         event->pixelDelta().transposed(), event->angleDelta().transposed(),
                         event->buttons(), event->modifiers() & ~Qt::ShiftModifier,
                         event->phase(), event->inverted(), event->source());
    QCoreApplication::sendEvent(horizontalScrollBar(), &sideways);
    event->setAccepted(sideways.isAccepted());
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
