#include "frame/Application.h"

#include "core/files/FileNames.h"
#include "frame/BarItemAccessible.h"
#include "frame/CaptionStyle.h"
#include "frame/MDIForm1.h"
#include "frame/QtSetUp.h"
#include "windows/Forms.h"
#include "windows/image/Form1.h"

#include <QApplication>

void SetUpApplication(QApplication& app)
{
    // No display name: Qt would append it to every title the window manager
    // shows, and each window's title is exactly its caption.
    app.setApplicationName("tintora");
    app.setDesktopFileName("tintora");
    // The desktop's colours hold, dark and high-contrast ones included; where
    // it offers none, Fusion's own.
    app.setStyle(MakeCaptionStyle());
    SetMainFrameMaker([]() -> MainFrame* { return new MDIForm1; });
    DescribeBarItems();
}

void StartUp(const QString& file)
{
    Window<Form1>();
    PrepareQt(); // once the windows have started the threads Qt waits for, before anything is drawn
    if (!file.isEmpty())
        Window<MDIForm1>().OpenPicture(AbsoluteFileName(file));
}
