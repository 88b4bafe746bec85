#include "frame/Application.h"

#include "core/files/FileNames.h"
#include "frame/BarItemAccessible.h"
#include "frame/CaptionStyle.h"
#include "frame/MDIForm1.h"
#include "frame/QtSetUp.h"
#include "frame/StartUpChecks.h"
#include "windows/Forms.h"
#include "windows/image/Form1.h"

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>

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

namespace {
// Start-up ends once the main window's first paint, which makes its backing
// store, the last large piece the windows take, is done.
class FirstPaint : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            QTimer::singleShot(0, [] { EndStartUp(); });
            watched->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};
} // namespace

void StartUp(const QString& file)
{
    // The threads Qt waits for start first, the accessibility bridge's among
    // them, and the band pool's helpers, which do with fewer, take what is left.
    const QScreen* screen = QGuiApplication::primaryScreen();
    CheckRoomForTheWindows(screen->geometry().size() * screen->devicePixelRatio());
    QAccessible::isActive();
    PrepareQt();
    MDIForm1& main = Window<MDIForm1>();
    main.installEventFilter(new FirstPaint(&main));
    Window<Form1>();
    if (!file.isEmpty())
        Window<MDIForm1>().OpenPicture(AbsoluteFileName(file));
}
