#include "frame/MDIForm1.h"

#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/image/Form1.h"

#include <QAction>
#include <QMdiArea>
#include <QScrollBar>
#include <algorithm>

void MDIForm1::buildViewKeys()
{
    // Actions of the frame itself, in no menu: the menus keep their items.
    struct Key {
        QAction** action;
        const char* name;
        QList<QKeySequence> keys;
        void (MDIForm1::*press)();
    };
    const Key keys[] = {
        {&keyZoomIn, "Zoom in", {Qt::CTRL | Qt::Key_Plus, Qt::CTRL | Qt::Key_Equal},
         &MDIForm1::keyZoomIn_Press},
        {&keyZoomOut, "Zoom out", {Qt::CTRL | Qt::Key_Minus}, &MDIForm1::keyZoomOut_Press},
        {&keyActualSize, "Actual size", {Qt::CTRL | Qt::Key_0}, &MDIForm1::keyActualSize_Press},
        {&keyFitWindow, "Fit in the workspace", {Qt::CTRL | Qt::Key_9},
         &MDIForm1::keyFitWindow_Press},
    };
    for (const Key& k : keys) {
        auto* action = new QAction(k.name, this);
        action->setShortcuts(k.keys);
        connect(action, &QAction::triggered, this, k.press);
        addAction(action);
        *k.action = action;
    }
}

// Nothing to zoom without an image window, and no fresh one is brought up for it.
void MDIForm1::keyZoomIn_Press()
{
    zoomSteps(1);
}

void MDIForm1::keyZoomOut_Press()
{
    zoomSteps(-1);
}

void MDIForm1::zoomSteps(int steps)
{
    if (IsLoaded<Form1>())
        zoomAboutCentre(StepFrom(Window<Form1>().Pc->scale(), steps));
}

void MDIForm1::keyActualSize_Press()
{
    if (IsLoaded<Form1>())
        zoomAboutCentre(ViewScale());
}

// The largest scale at which the whole window fits: the smaller of the
// workspace's width and height over the picture's, less the window's border
// and caption.
void MDIForm1::keyFitWindow_Press()
{
    if (!IsLoaded<Form1>())
        return;
    Form1& image = Window<Form1>();
    const QMargins margins = image.parentWidget()->contentsMargins(); // the subwindow's border and caption
    const QSize room = ClientArea->maximumViewportSize() -
                       QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QSize picture = image.Pc->picture().size();
    const qint64 across = std::max(1, room.width()), down = std::max(1, room.height());
    image.ZoomToCorner(across * picture.height() < down * picture.width()
                           ? ScaleOf(across, picture.width())
                           : ScaleOf(down, picture.height()));
}

void MDIForm1::zoomAboutCentre(ViewScale to)
{
    Form1& image = Window<Form1>();
    const Canvas& pc = *image.Pc;
    const QWidget* viewport = ClientArea->viewport();
    QRect shown = pc.rect() & QRect(pc.mapFrom(viewport, QPoint()), viewport->size());
    if (shown.isEmpty())
        shown = pc.rect();
    const QPoint pinned = shown.center();
    const ViewScale scale = pc.scale();
    image.Zoom(to, pinned, (QPointF(pinned) + QPointF(0.5, 0.5)) * scale.den / scale.num);
}
