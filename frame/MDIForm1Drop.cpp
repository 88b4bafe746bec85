#include "frame/MDIForm1.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

QString MDIForm1::FirstLocalFile(const QMimeData* data)
{
    for (const QUrl& url : data->urls())
        if (url.isLocalFile())
            return url.toLocalFile();
    return {};
}

// The first local file among the dropped URLs, or empty.
static QString droppedFile(const QDropEvent* event)
{
    if (!(event->possibleActions() & Qt::CopyAction))
        return {};
    return MDIForm1::FirstLocalFile(event->mimeData());
}

void MDIForm1::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void MDIForm1::dragMoveEvent(QDragMoveEvent* event)
{
    // Always a copy: a source told of a move would delete the user's file.
    event->setDropAction(Qt::CopyAction);
    event->setAccepted(!droppedFile(event).isEmpty());
}

void MDIForm1::dropEvent(QDropEvent* event)
{
    const QString path = droppedFile(event);
    event->setDropAction(Qt::CopyAction);
    event->setAccepted(!path.isEmpty());
    // Opened once the drop has returned: the source waits for it, and a failed
    // load's message box would hold it up.
    if (!path.isEmpty())
        QTimer::singleShot(0, this, [this, path] { OpenPicture(path); });
}
