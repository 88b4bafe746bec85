#include "frame/MDIForm1.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>

static const QKeySequence CtrlF4(Qt::CTRL | Qt::Key_F4);

void MDIForm1::buildWindowKeys()
{
    // An action of the frame itself, in no menu.
    keyClose = new QAction("Close window", this);
    keyClose->setShortcut(CtrlF4);
    connect(keyClose, &QAction::triggered, this, &MDIForm1::keyClose_Press);
    addAction(keyClose);
}

// A child window's system menu holds the desktop's Close key (Ctrl+W on most);
// where that is Ctrl+F4, the frame's key and the menu's would both match and
// neither would act, so the menu keeps only its others.
void MDIForm1::leaveCloseKeyToFrame(QMdiSubWindow* frame)
{
    for (QAction* item : frame->systemMenu()->actions()) {
        QList<QKeySequence> keys = item->shortcuts();
        if (keys.removeAll(CtrlF4))
            item->setShortcuts(keys);
    }
}

void MDIForm1::keyClose_Press()
{
    if (QMdiSubWindow* active = ClientArea->activeSubWindow())
        active->close();
}
