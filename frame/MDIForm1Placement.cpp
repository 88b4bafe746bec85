#include "frame/MDIForm1.h"

#include "windows/controls/Canvas.h"
#include "windows/controls/ChildWindow.h"
#include "windows/dialogs/Form4.h"
#include "windows/image/Form1.h"

#include <QMdiSubWindow>
#include <algorithm>
#include <optional>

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

// The least shift that brings area inside room, clear of avoid where room
// beside it holds area; else inside room, or its top-left corner at room's.
static QPoint shiftIntoView(const QRect& area, const QRect& room, const QRect& avoid)
{
    const auto into = [&](const QRect& r) -> std::optional<QPoint> {
        if (area.width() > r.width() || area.height() > r.height())
            return {};
        return QPoint(std::clamp(area.left(), r.left(), r.right() + 1 - area.width()) - area.left(),
                      std::clamp(area.top(), r.top(), r.bottom() + 1 - area.height()) - area.top());
    };
    const QRect beside[] = {
        QRect(room.topLeft(), QPoint(avoid.left() - 1, room.bottom())),
        QRect(QPoint(avoid.right() + 1, room.top()), room.bottomRight()),
        QRect(room.topLeft(), QPoint(room.right(), avoid.top() - 1)),
        QRect(QPoint(room.left(), avoid.bottom() + 1), room.bottomRight()),
    };
    std::optional<QPoint> best;
    for (const QRect& side : beside)
        if (const std::optional<QPoint> shift = into(side & room))
            if (!best || shift->manhattanLength() < best->manhattanLength())
                best = shift;
    if (best)
        return *best;
    return into(room).value_or(room.topLeft() - area.topLeft());
}

void MDIForm1::PreviewOnImage(const QList<QPoint>& pixels, QRgb colour)
{
    if (IsLoaded<Form1>())
        Window<Form1>().Pc->setOverlay(pixels, colour);
}

void MDIForm1::RevealInImage(const QRect& area, const ChildWindow& clear)
{
    if (!IsLoaded<Form1>())
        return;
    const Canvas& view = *Window<Form1>().Pc;
    auto* frame = qobject_cast<QMdiSubWindow*>(Window<Form1>().parentWidget());
    if (!frame)
        return;
    ClientArea->HoldOrigin();
    QWidget* viewport = ClientArea->viewport();
    const QRect shown = ViewArea(area, view.scale());
    const QRect at(view.mapTo(viewport, shown.topLeft()), shown.size());
    const QRect avoid = clear.parentWidget() ? clear.parentWidget()->geometry() : QRect();
    // Not against the edge where there is room: an eighth of the workspace
    // round it, 60 pixels at most.
    const QRect room = viewport->rect();
    const int margin = std::min({60, room.width() / 8, room.height() / 8});
    const QRect inset = room.adjusted(margin, margin, -margin, -margin);
    const bool fits = at.width() <= inset.width() && at.height() <= inset.height();
    if (room.contains(at) && !at.intersects(avoid))
        return;
    frame->move(frame->pos() + shiftIntoView(at, fits ? inset : room, avoid));
}

// A dialog opens wholly inside the workspace where it can: moved in from where
// Qt would put it. The text dialog opens, of there and the workspace's
// corners, where it covers least of the place its text goes.
void MDIForm1::placeDialog(QMdiSubWindow* frame)
{
    ClientArea->HoldOrigin();
    const QSize room = ClientArea->viewport()->size();
    const QPoint far(std::max(0, room.width() - frame->width()), std::max(0, room.height() - frame->height()));
    const QPoint inside(std::clamp(frame->x(), 0, far.x()), std::clamp(frame->y(), 0, far.y()));
    QPoint best = inside;
    const auto* text = qobject_cast<Form4*>(frame->widget());
    if (text && IsLoaded<Form1>()) {
        const Canvas& pc = *Window<Form1>().Pc;
        const QRect place = ViewArea(text->TextPlace() & QRect(QPoint(), pc.picture().size()), pc.scale())
                                .translated(pc.mapTo(ClientArea->viewport(), QPoint()));
        const auto covered = [&](QPoint at) {
            const QRect both = QRect(at, frame->size()) & place;
            return qint64(both.width()) * both.height();
        };
        for (const QPoint corner : {QPoint(), QPoint(far.x(), 0), QPoint(0, far.y()), far})
            if (covered(corner) < covered(best))
                best = corner;
    }
    frame->move(best);
}
