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
    if (IsLoaded<Form1>())
        zoomAboutCentre(std::min(StepOf(Window<Form1>().Pc->scale()) + 1, ViewStepCount - 1));
}

void MDIForm1::keyZoomOut_Press()
{
    if (IsLoaded<Form1>())
        zoomAboutCentre(std::max(StepOf(Window<Form1>().Pc->scale()) - 1, 0));
}

void MDIForm1::keyActualSize_Press()
{
    if (IsLoaded<Form1>())
        zoomAboutCentre(ActualSizeStep);
}

void MDIForm1::keyFitWindow_Press()
{
    if (!IsLoaded<Form1>())
        return;
    Form1& image = Window<Form1>();
    const QWidget* frame = image.parentWidget();
    const QMargins margins = frame->contentsMargins(); // the subwindow's border and caption
    const QSize border(margins.left() + margins.right(), margins.top() + margins.bottom());
    const QSize room = ClientArea->maximumViewportSize();
    int step = ViewStepCount - 1;
    while (step > 0 && !QRect(QPoint(), room).contains(
                           QRect(QPoint(), ViewSize(image.Pc->picture().size(),
                                                    ViewSteps[step].scale) + border)))
        --step;
    image.ZoomToCorner(ViewSteps[step].scale);
}

void MDIForm1::zoomAboutCentre(int step)
{
    Form1& image = Window<Form1>();
    const Canvas& pc = *image.Pc;
    const QWidget* viewport = ClientArea->viewport();
    QRect shown = pc.rect() & QRect(pc.mapFrom(viewport, QPoint()), viewport->size());
    if (shown.isEmpty())
        shown = pc.rect();
    const QPoint pinned = shown.center();
    const ViewScale scale = pc.scale();
    image.Zoom(ViewSteps[step].scale, pinned,
               (QPointF(pinned) + QPointF(0.5, 0.5)) * scale.den / scale.num);
}
