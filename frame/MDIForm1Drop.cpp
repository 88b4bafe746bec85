#include "frame/MDIForm1.h"

#include "core/files/FileNames.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

QString MDIForm1::FirstLocalFile(const QMimeData* data)
{
    // The list's own bytes: QUrl would turn a byte that is no UTF-8 into another.
    for (const QByteArray& line : data->data("text/uri-list").split('\n'))
        if (!line.startsWith('#'))
            if (const QString path = LocalFileOfUrl(line); !path.isEmpty())
                return path;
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
