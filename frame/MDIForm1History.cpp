#include "frame/MDIForm1.h"

#include "core/document/Document.h"
#include "windows/Forms.h"
#include "windows/controls/WaitCursor.h"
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
    travel(false);
}

void MDIForm1::keyRedo_Press()
{
    travel(true);
}

// On a large picture a step applied again ("Undo colors") or a large stroke is
// worked out on Jobs while the picture shows as it was, and the frozen copy
// lets go of the pixels put back there too (it may have rows of its scratch
// file to write); a whole picture (a swap) or a small stroke is traded here.
void MDIForm1::travel(bool redo)
{
    if (RefusedWhileWorking())
        return;
    Document* image = OpenImage();
    if (!image)
        return;
    Picture& pc = image->picture();
    const QString name = redo ? "Redo" : "Undo";
    const bool aside = longWork(pc.size());
    if (std::function<QImage()> work = aside ? pc.TravelWork(redo, Bands, LongWorkPixels) : nullptr) {
        auto made = std::make_shared<QImage>();
        runWork(
            WorkKind::Command, name, [work, made](Progress&) { *made = work(); },
            [this, redo, made](bool) {
                Picture& pc = Image().picture();
                WhileWaiting([&] { return redo ? pc.Redo(std::exchange(*made, {})) : pc.Undo(std::exchange(*made, {})); });
            });
        return;
    }
    if (!(redo ? pc.Redo() : pc.Undo()))
        return;
    // Pixels shared after the trade may be a frozen copy's.
    std::function<void()> letGo = letGoOfFrozenCopy(pc.Image());
    if (!aside || pc.Image().isDetached())
        letGo();
    else
        runWork(WorkKind::Command, name, [letGo](Progress&) { letGo(); }, [](bool) {});
}

std::function<void()> MDIForm1::letGoOfFrozenCopy(const QImage& pixels)
{
    FrozenCopy* holder = IsLoaded<Form7>() ? &Window<Form7>().Pc : nullptr;
    return [this, &pixels, holder] {
        Scratch.LetGoOf(pixels, Bands);
        if (holder)
            holder->LetGoOf(pixels, Bands);
    };
}
