#include "frame/MDIForm1.h"

#include "core/document/Document.h"
#include "windows/Forms.h"
#include "windows/holders/Form7.h"

#include <QAction>

void MDIForm1::buildHistoryKeys()
{
    // Actions of the frame itself, in no menu: the menus keep their items.
    keyUndo = new QAction("Undo", this);
    keyUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    connect(keyUndo, &QAction::triggered, this, &MDIForm1::keyUndo_Press);
    keyRedo = new QAction("Redo", this);
    keyRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z),
                           QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(keyRedo, &QAction::triggered, this, &MDIForm1::keyRedo_Press);
    addActions({keyUndo, keyRedo});
}

// A closed image window took its history with it, so there is nothing to go
// back to and no fresh window is brought up for it.
void MDIForm1::keyUndo_Press()
{
    if (RefusedWhileWorking())
        return;
    if (Document* image = OpenImage(); image && image->picture().Undo())
        letGoOfFrozenCopy(image->picture());
}

void MDIForm1::keyRedo_Press()
{
    if (RefusedWhileWorking())
        return;
    if (Document* image = OpenImage(); image && image->picture().Redo())
        letGoOfFrozenCopy(image->picture());
}

void MDIForm1::letGoOfFrozenCopy(const Picture& picture)
{
    Scratch.LetGoOf(picture.Image(), Bands);
    if (IsLoaded<Form7>())
        Window<Form7>().Pc.LetGoOf(picture.Image(), Bands);
}
