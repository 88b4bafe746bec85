/*
 * Keeps the maker of the main frame and a list of the other windows, which Window<F>() fills
 * through Made and UnloadWindows empties. The list holds weak pointers, so a window already
 * deleted is passed over.
 */
#include "windows/Forms.h"

#include <utility>
#include <vector>

static MainFrame* (*makeMainFrame)() = nullptr;

// Every window made but the frame, oldest first; closed ones read as null.
static std::vector<QPointer<QWidget>>& madeWindows()
{
    static std::vector<QPointer<QWidget>> made;
    return made;
}

void SetMainFrameMaker(MainFrame* (*make)())
{
    makeMainFrame = make;
}

MainFrame* forms::MakeMainFrame()
{
    Q_ASSERT_X(makeMainFrame, "Window", "SetMainFrameMaker was not called");
    return makeMainFrame();
}

void forms::Made(QWidget* window)
{
    std::erase_if(madeWindows(), [](const QPointer<QWidget>& w) { return w.isNull(); });
    madeWindows().push_back(window);
}

void UnloadWindows()
{
    // The list is emptied before the loop, so a window noted while others close goes into the new
    // list and cannot disturb the iteration.
    for (const QPointer<QWidget>& window : std::exchange(madeWindows(), {})) {
        if (auto* child = qobject_cast<ChildWindow*>(window.data()))
            child->Unload();
        else
            delete window.data();
    }
}
