#include "frame/MDIForm1.h"

#include "core/files/ScratchFile.h"
#include "core/picture/Twips.h"
#include "core/picture/UsableCpus.h"
#include "core/tools/ToolTable.h"
#include "frame/CopiedPicture.h"
#include "frame/Workspace.h"
#include "windows/Forms.h"
#include "windows/controls/AssetPictures.h"
#include "windows/controls/Canvas.h"
#include "windows/controls/ChildWindow.h"
#include "windows/controls/Controls.h"
#include "windows/controls/Swatch.h"
#include "windows/controls/WaitCursor.h"
#include "windows/dialogs/Form2.h"
#include "windows/dialogs/Form3.h"
#include "windows/dialogs/Form4.h"
#include "windows/dialogs/Form5.h"
#include "windows/image/Form1.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

// The :: picks the free function; inside the class the plain name means the member being
// initialised.
MDIForm1::MDIForm1() : ScratchFolders(::ScratchFolders())
{
    // Qt deletes the window once it has closed, so it has to be made with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Tintora 7.0");
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QString(":/assets/hicolor/%1x%1/apps/tintora.png").arg(size));
    setWindowIcon(icon);
    setAcceptDrops(true);

    auto* central = new QWidget(this);
    auto* layout = new QHBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Picture1 = new QWidget(central);
    Picture1->setFixedWidth(975 / TwipsPerPixel);
    ClientArea = new Workspace(central);
    layout->addWidget(Picture1);
    layout->addWidget(ClientArea);
    setCentralWidget(central);

    // Has to follow the creation of Picture1, the parent of the toolbox's controls.
    buildToolbox();
    buildMenus();
    buildToolboxKeys();
    buildHistoryKeys();
    buildViewKeys();
    buildStatusLine();
    buildClipboardKeys();
    buildWindowKeys();
    // The writer's thread tells of a scratch file it cannot write; the user
    // hears of it here, on the user-interface thread, once the command is done.
    Scratch.setFailureNotice([this](const QString& why) {
        // The text is captured by value because the writer's string may be gone when the call
        // runs. With this as the context, a call still queued when the window is destroyed is
        // dropped.
        QMetaObject::invokeMethod(
            this, [why] { QMessageBox::warning(QApplication::activeWindow(), "Tintora", why); },
            Qt::QueuedConnection);
    });

    // Sized to the screen and centred on it; a window manager's frame is
    // taken into the size once it is known (moveEvent).
    const QRect screenRect = screen()->geometry();
    resize(screenRect.size());
    // Comes after resize because rect() must have the new size. On a screen 1920 wide that starts
    // at x = 1920, the centres are 2879 and 959, so the window moves to x = 1920.
    move(screenRect.center() - rect().center());
    show();
}

namespace {

// Each tool's button and its place in the toolbox, in twips; its picture, name
// and key come from the tools' own table.
struct ToolButton {
    int number;
    QPushButton* MDIForm1::*button;
    int left, top;
};
constexpr ToolButton ToolButtons[] = {
    {1, &MDIForm1::Command1, 120, 120}, {2, &MDIForm1::Command2, 480, 120},
    {3, &MDIForm1::Command3, 120, 480}, {4, &MDIForm1::Command4, 480, 480},
    {5, &MDIForm1::Command5, 120, 840}, {6, &MDIForm1::Command6, 480, 840},
    {7, &MDIForm1::Command7, 120, 1200},
};
static_assert(InToolOrder(ToolButtons), "every tool has one button, in the order of their numbers");

} // namespace

QPushButton* MDIForm1::ToolButton(int tool) const
{
    return tool >= 1 && tool <= ToolCount ? this->*ToolButtons[tool - 1].button : nullptr;
}

void MDIForm1::buildToolbox()
{
    for (const ToolRow& tool : ToolRows) {
        const ::ToolButton& place = ToolButtons[tool.number - 1];
        // An ordinary push button: none stays pressed, the status line names the tool.
        auto* button = new QPushButton(Picture1);
        PlaceTwips(button, place.left, place.top, 375, 375);
        button->setIcon(AssetIcon(QString(":/assets/") + tool.icon, QSize(16, 16), devicePixelRatioF()));
        button->setToolTip(QString("%1 (%2)").arg(tool.name, QKeySequence(tool.key).toString()));
        button->setAccessibleName(tool.name);
        button->setFocusPolicy(Qt::TabFocus); // a click leaves the focus where it was
        connect(button, &QPushButton::clicked, this,
                [this, number = tool.number] { ToolCommand_Click(number); });
        this->*place.button = button;
    }
    Command8 = new QPushButton("T", Picture1);
    PlaceTwips(Command8, 480, 1200, 375, 375);
    Command8->setToolTip("Text");
    Command8->setAccessibleName("Text");
    Command8->setFocusPolicy(Qt::TabFocus);
    connect(Command8, &QPushButton::clicked, this, &MDIForm1::Command8_Click);

    Frame1 = new QGroupBox("Size", Picture1);
    PlaceTwips(Frame1, 30, 1680, 855, 1815);
    // The bar sets the brush size and follows it.
    CSize = MakeScrollBar(Frame1, "Brush size", 120, 240, 255, 1455, DrawingSettings::MinimumSize,
                          DrawingSettings::MaximumSize, Settings.size(), Qt::Vertical);
    ToolTipFollowsValue(CSize, "Brush size and strength: %1 ([ and ])");
    CSize->setFocusPolicy(Qt::TabFocus); // a click leaves the focus where it was
    connect(CSize, &QScrollBar::valueChanged, &Settings, &DrawingSettings::setSize);
    connect(&Settings, &DrawingSettings::sizeChanged, CSize, &QScrollBar::setValue);

    // The secondary swatch lies behind the primary one where they overlap.
    Pal2 = new Swatch(Picture1, "Secondary colour", 495 / TwipsPerPixel, Settings, DrawingSettings::Secondary);
    Pal2->move(360 / TwipsPerPixel, 3840 / TwipsPerPixel);
    Pal1 = new Swatch(Picture1, "Primary colour", 495 / TwipsPerPixel, Settings, DrawingSettings::Primary);
    Pal1->move(120 / TwipsPerPixel, 3600 / TwipsPerPixel);
    connect(Pal1, &Swatch::Click, this, &MDIForm1::Pal1_Click);
    connect(Pal2, &Swatch::Click, this, &MDIForm1::Pal2_Click);
}

void MDIForm1::buildMenus()
{
    // Takes a pointer to a member without parameters, so the checked flag that triggered carries
    // is dropped.
    auto item = [this](QMenu* menu, const char* caption, void (MDIForm1::*handler)()) {
        QAction* action = menu->addAction(caption);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenuBar* bar = menuBar();

    mnuFile = bar->addMenu("&File");
    mnuNew = item(mnuFile, "New", &MDIForm1::mnuNew_Click);
    mnuOpen = item(mnuFile, "Open", &MDIForm1::mnuOpen_Click);
    t1 = mnuFile->addSeparator();
    mnuSaveAs = item(mnuFile, "Save as...", &MDIForm1::mnuSaveAs_Click);
    t2 = mnuFile->addSeparator();
    mnuEnd = item(mnuFile, "Exit", &MDIForm1::mnuEnd_Click);
    // The keys show beside the captions, which stay as they are.
    mnuNew->setShortcut(Qt::CTRL | Qt::Key_N);
    mnuOpen->setShortcut(Qt::CTRL | Qt::Key_O);
    mnuSaveAs->setShortcuts({Qt::CTRL | Qt::Key_S, Qt::CTRL | Qt::SHIFT | Qt::Key_S});
    mnuEnd->setShortcut(Qt::CTRL | Qt::Key_Q);

    mnuPic = bar->addMenu("&Picture");
    mnuSize = item(mnuPic, "Size", &MDIForm1::mnuSize_Click);

    buildFilterMenu(bar);

    // Two items on the bar itself that act when clicked.
    mnuLR = bar->addAction("|-|");
    connect(mnuLR, &QAction::triggered, this, &MDIForm1::mnuLR_Click);
    mnuEx = bar->addAction("X");
    connect(mnuEx, &QAction::triggered, this, &MDIForm1::mnuEx_Click);
    // Told to assistive tools as the items' descriptions.
    mnuLR->setToolTip("Move the image window to the corner");
    mnuEx->setToolTip("Close the image window");
}

void MDIForm1::ShowChild(ChildWindow* window)
{
    QMdiSubWindow* frame = ClientArea->addSubWindow(
        window, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    frame->setWindowIcon(windowIcon());
    leaveCloseKeyToFrame(frame);
    frame->installEventFilter(this); // for Tab on the frame
    frame->adjustSize();
    frame->show();
    if (auto* image = qobject_cast<Form1*>(window))
        watchImageWindow(*image);
    else
        placeDialog(frame);
}

// A closed image window comes back, with tool 1, before the tool is set.
void MDIForm1::ToolCommand_Click(int tool)
{
    Window<Form1>();
    Settings.setTool(tool);
}

// Naming the window is enough: the returned reference is not used, the call is there to bring up
// the dialog.
void MDIForm1::Command8_Click()
{
    Window<Form4>();
}

void MDIForm1::Pal1_Click()
{
    Window<Form5>();
}

void MDIForm1::Pal2_Click()
{
    Window<Form5>();
}

void MDIForm1::mnuNew_Click()
{
    Window<Form3>();
}

void MDIForm1::mnuSize_Click()
{
    Window<Form2>();
}

void MDIForm1::mnuEnd_Click()
{
    close();
}

void MDIForm1::closeEvent(QCloseEvent* event)
{
    if (exitsAfterWork()) {
        event->ignore();
        return;
    }
    // Nothing is asked and nothing is saved; no window may stay behind.
    event->accept();
    UnloadWindows();
    // The clipboard's PNG is not waited for: other programs have its bitmap.
    if (m_copied)
        m_copied->GiveUpPng();
    // The scratch file being written is finished, never left half-written.
    {
        const WaitCursor waiting;
        Scratch.Wait();
    }
    emit Unloaded();
    QCoreApplication::quit();
}

void MDIForm1::mnuLR_Click()
{
    Form1& image = Window<Form1>();
    KeepInView(image, [&] {
        image.setLeft(0);
        image.setTop(0);
    });
}

void MDIForm1::mnuEx_Click()
{
    // Without the test, Window<Form1>() would make an image window just to close it.
    if (IsLoaded<Form1>())
        Window<Form1>().Unload();
}

// The window is kept under its base type, so both names share one object. The cast is not checked
// at run time and holds only while the frame made for MainFrame is an MDIForm1.
template <> MDIForm1& Window<MDIForm1>()
{
    return static_cast<MDIForm1&>(Window<MainFrame>());
}

// Asks under the base type as well, where the window is kept.
template <> bool IsLoaded<MDIForm1>()
{
    return IsLoaded<MainFrame>();
}
