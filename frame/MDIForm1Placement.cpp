#include "frame/MDIForm1.h"

#include "windows/controls/ChildWindow.h"

#include <QMdiSubWindow>
#include <algorithm>

// Enough of a window shows when a quarter of what could show does, across
// and down.
static bool enoughShows(int shown, int extent, int room)
{
    return shown >= std::min(extent, room) / 4;
}

void MDIForm1::KeepInView(ChildWindow& window, const std::function<void()>& change)
{
    ClientArea->HoldOrigin();
    change();
    auto* frame = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    if (!frame)
        return;
    const QSize room = ClientArea->RoomFor(frame->size());
    const QRect client(window.mapTo(ClientArea->viewport(), QPoint()), window.size());
    const QRect shown = client & QRect(QPoint(), room);
    if (enoughShows(shown.width(), client.width(), room.width()) &&
        enoughShows(shown.height(), client.height(), room.height()))
        return;
    // As far in as it goes: wholly in where it fits, else filling the workspace.
    const QSize free = room - frame->size();
    frame->move(std::clamp(frame->x(), std::min(0, free.width()), std::max(0, free.width())),
                std::clamp(frame->y(), std::min(0, free.height()), std::max(0, free.height())));
}
