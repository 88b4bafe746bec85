#include "frame/Application.h"

#include "frame/MDIForm1.h"

#include <QApplication>
#include <QStyle>
#include <QStyleFactory>

void SetUpApplication(QApplication& app)
{
    app.setApplicationName("tintora");
    app.setApplicationDisplayName("Tintora");
    app.setDesktopFileName("tintora");
    app.setStyle(QStyleFactory::create("Fusion"));
    app.setPalette(app.style()->standardPalette());
    SetMainFrameMaker([]() -> MainFrame* { return new MDIForm1; });
}
