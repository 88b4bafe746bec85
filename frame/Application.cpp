#include "frame/Application.h"

#include "core/files/FileNames.h"
#include "core/files/ScratchWriter.h"
#include "frame/BarItemAccessible.h"
#include "frame/MDIForm1.h"
#include "windows/Forms.h"
#include "windows/image/Form1.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyle>
#include <QStyleFactory>

void SetUpApplication(QApplication& app)
{
    // No display name: Qt would append it to every title the window manager
    // shows, and each window's title is exactly its caption.
    app.setApplicationName("tintora");
    app.setDesktopFileName("tintora");
    app.setStyle(QStyleFactory::create("Fusion"));
    app.setPalette(app.style()->standardPalette());
    SetMainFrameMaker([]() -> MainFrame* { return new MDIForm1; });
    DescribeBarItems();
    // The scratch file is written on a thread of its own; its failure is told
    // here, on the user-interface thread, once the command that wrote it is done.
    TheScratchWriter().setFailureNotice([&app](const QString& why) {
        QMetaObject::invokeMethod(
            &app, [why] { QMessageBox::warning(QApplication::activeWindow(), "Tintora", why); },
            Qt::QueuedConnection);
    });
}

void StartUp(const QString& file)
{
    Window<Form1>();
    if (!file.isEmpty())
        Window<MDIForm1>().OpenPicture(AbsoluteFileName(file));
}
