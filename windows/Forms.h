#pragma once
// Every window is reached by name from anywhere and is created on first
// reference: Window<Form1>() hands out the image window, making a fresh one in
// its initial state if the user closed it. Closing a window forgets it.

#include "windows/MainFrame.h"
#include "windows/controls/ChildWindow.h"

#include <QPointer>
#include <type_traits>

// How the main window is made; the program says so once, before any window
// is referred to. A child window brings up the main window first.
void SetMainFrameMaker(MainFrame* (*make)());

// Closes every window the frame holds, in the order they were made, and
// releases the hidden picture holders, which are no children of the frame: the
// frame's closing leaves no window behind.
void UnloadWindows();

namespace forms {

MainFrame* MakeMainFrame();
// Notes a window other than the frame, for UnloadWindows.
void Made(QWidget* window);

template <class F> QPointer<F>& Slot()
{
    static QPointer<F> window;
    return window;
}

} // namespace forms

template <class F> F& Window()
{
    QPointer<F>& window = forms::Slot<F>();
    if (!window) {
        if constexpr (std::is_same_v<F, MainFrame>) {
            window = forms::MakeMainFrame();
        } else {
            // The main frame first: a child window needs it, and is handed it.
            if constexpr (std::is_base_of_v<ChildWindow, F>)
                window = new F(Window<MainFrame>());
            else
                window = new F();
            forms::Made(window);
        }
        // A closed window is forgotten at once, though Qt deletes it a little later.
        if constexpr (requires { &F::Unloaded; })
            QObject::connect(window, &F::Unloaded, [] { forms::Slot<F>() = nullptr; });
        // The hidden holders are created but never shown.
        if constexpr (std::is_base_of_v<ChildWindow, F>)
            Window<MainFrame>().ShowChild(window);
    }
    return *window;
}

// Whether the window exists now, without creating it.
template <class F> bool IsLoaded()
{
    return !forms::Slot<F>().isNull();
}
