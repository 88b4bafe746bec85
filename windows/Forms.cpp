#include "windows/Forms.h"

#include "windows/MainFrame.h"
#include "windows/dialogs/Form2.h"
#include "windows/dialogs/Form3.h"
#include "windows/dialogs/Form4.h"
#include "windows/dialogs/Form5.h"
#include "windows/holders/Form6.h"
#include "windows/holders/Form7.h"
#include "windows/image/Form1.h"

#include <QPointer>
#include <type_traits>

static MainFrame* (*makeMainFrame)() = nullptr;

void SetMainFrameMaker(MainFrame* (*make)())
{
    makeMainFrame = make;
}

template <class F> static QPointer<F>& slot()
{
    static QPointer<F> window;
    return window;
}

template <class F> F& Window()
{
    QPointer<F>& window = slot<F>();
    if (!window) {
        // The main frame first: a child window needs it.
        if constexpr (std::is_base_of_v<ChildWindow, F>)
            Window<MainFrame>();
        if constexpr (std::is_same_v<F, MainFrame>) {
            Q_ASSERT_X(makeMainFrame, "Window", "SetMainFrameMaker was not called");
            window = makeMainFrame();
        } else {
            window = new F();
        }
        // A closed window is forgotten at once, though Qt deletes it a little later.
        if constexpr (requires { &F::Unloaded; })
            QObject::connect(window, &F::Unloaded, [] { slot<F>() = nullptr; });
        if constexpr (std::is_base_of_v<ChildWindow, F>)
            Window<MainFrame>().ShowChild(window);
        // The hidden holders are created but never shown.
    }
    return *window;
}

template <class F> bool IsLoaded()
{
    return !slot<F>().isNull();
}

void UnloadHiddenWindows()
{
    delete slot<Form6>().data();
    delete slot<Form7>().data();
}

#define TINTORA_WINDOW(F)                                                                          \
    template F& Window<F>();                                                                       \
    template bool IsLoaded<F>();
TINTORA_WINDOW(MainFrame)
TINTORA_WINDOW(Form1)
TINTORA_WINDOW(Form2)
TINTORA_WINDOW(Form3)
TINTORA_WINDOW(Form4)
TINTORA_WINDOW(Form5)
TINTORA_WINDOW(Form6)
TINTORA_WINDOW(Form7)
#undef TINTORA_WINDOW
