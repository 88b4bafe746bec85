#include "frame/MDIForm1.h"

#include "windows/image/Form1.h"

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
// neither would act, so the menu keeps only its others. The image window's
// keeps none: closing it discards the drawing without asking, which one
// stray key must not do; "X" and its close box close it.
void MDIForm1::leaveCloseKeyToFrame(QMdiSubWindow* frame)
{
    const bool image = qobject_cast<Form1*>(frame->widget());
    for (QAction* item : frame->systemMenu()->actions()) {
        QList<QKeySequence> keys = item->shortcuts();
        const qsizetype removed = image ? keys.removeIf([](const QKeySequence& key) {
            return QKeySequence::keyBindings(QKeySequence::Close).contains(key);
        })
                                        : keys.removeAll(CtrlF4);
        if (removed)
            item->setShortcuts(keys);
    }
}

// A dialog closes; the image window stays.
void MDIForm1::keyClose_Press()
{
    QMdiSubWindow* active = ClientArea->activeSubWindow();
    if (active && !qobject_cast<Form1*>(active->widget()))
        active->close();
}
