#include "frame/Forms.h"

#include "effects/Form6.h"
#include "effects/Form7.h"
#include "files/Form2.h"
#include "files/Form3.h"
#include "frame/Form4.h"
#include "frame/Form5.h"
#include "frame/MDIForm1.h"
#include "image/Form1.h"

#include <QPointer>
#include <type_traits>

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
            Window<MDIForm1>();
        window = new F();
        // A closed window is forgotten at once, though Qt deletes it a little later.
        if constexpr (requires { &F::Unloaded; })
            QObject::connect(window, &F::Unloaded, [] { slot<F>() = nullptr; });
        if constexpr (std::is_base_of_v<ChildWindow, F>)
            Window<MDIForm1>().ShowChild(window);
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
TINTORA_WINDOW(MDIForm1)
TINTORA_WINDOW(Form1)
TINTORA_WINDOW(Form2)
TINTORA_WINDOW(Form3)
TINTORA_WINDOW(Form4)
TINTORA_WINDOW(Form5)
TINTORA_WINDOW(Form6)
TINTORA_WINDOW(Form7)
#undef TINTORA_WINDOW
