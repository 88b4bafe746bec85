#include "support/RoundTrip.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <X11/Xlib.h> // apart from the program's headers: X11 has a type named Window

void RoundTrip()
{
    if (QGuiApplication::platformName() != "xcb")
        return;
    if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>())
        if (Display* display = x11->display())
            XSync(display, False);
}
