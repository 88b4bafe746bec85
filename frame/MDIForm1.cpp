#include "frame/MDIForm1.h"

#include "core/files/ScratchWriter.h"
#include "core/picture/Twips.h"
#include "frame/Workspace.h"
#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/controls/ChildWindow.h"
#include "windows/controls/Controls.h"
#include "windows/controls/WaitCursor.h"
#include "windows/dialogs/Form2.h"
#include "windows/dialogs/Form3.h"
#include "windows/dialogs/Form4.h"
#include "windows/dialogs/Form5.h"
#include "windows/image/Form1.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

MDIForm1::MDIForm1()
{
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

    buildToolbox();
    buildMenus();
    buildHistoryKeys();
    buildViewKeys();
    buildStatusLine();

    // Sized to the screen and centred on it; a window manager's frame is
    // taken into the size once it is known (moveEvent).
    const QRect screenRect = screen()->geometry();
    resize(screenRect.size());
    move(screenRect.center() - rect().center());
    show();
}

void MDIForm1::buildToolbox()
{
    struct ToolButton {
        QPushButton** button;
        int left, top;
        const char* name;
    };
    const ToolButton tools[] = {
        {&Command1, 120, 120, "Pencil"},       {&Command2, 480, 120, "Brush"},
        {&Command3, 120, 480, "Box chain"},    {&Command4, 480, 480, "Filled box chain"},
        {&Command5, 120, 840, "Colour picker"}, {&Command6, 480, 840, "Eraser"},
        {&Command7, 120, 1200, "Spray"},
    };
    int tool = 1;
    for (const ToolButton& t : tools) {
        auto* button = new QPushButton(Picture1);
        PlaceTwips(button, t.left, t.top, 375, 375);
        button->setIcon(QIcon(QString(":/assets/icons/tool%1.png").arg(tool)));
        button->setToolTip(t.name);
        button->setAccessibleName(t.name);
        button->setFocusPolicy(Qt::NoFocus);
        connect(button, &QPushButton::clicked, this, [this, tool] { ToolCommand_Click(tool); });
        *t.button = button;
        ++tool;
    }
    Command8 = new QPushButton("T", Picture1);
    PlaceTwips(Command8, 480, 1200, 375, 375);
    Command8->setToolTip("Text");
    Command8->setAccessibleName("Text");
    Command8->setFocusPolicy(Qt::NoFocus);
    connect(Command8, &QPushButton::clicked, this, &MDIForm1::Command8_Click);

    Frame1 = new QGroupBox("Size", Picture1);
    PlaceTwips(Frame1, 30, 1680, 855, 1815);
    CSize = new QScrollBar(Qt::Vertical, Frame1);
    PlaceTwips(CSize, 120, 240, 255, 1455);
    CSize->setRange(1, 200);
    CSize->setSingleStep(1);
    CSize->setPageStep(1);
    CSize->setValue(5);
    ToolTipFollowsValue(CSize, "Brush size and strength: %1");
    CSize->setAccessibleName("Brush size");

    // The secondary swatch lies behind the primary one where they overlap.
    Pal2 = new Canvas(Picture1, 495 / TwipsPerPixel, 495 / TwipsPerPixel);
    Pal2->move(360 / TwipsPerPixel, 3840 / TwipsPerPixel);
    Pal2->picture().setBackColor(RGB(255, 255, 255));
    Pal1 = new Canvas(Picture1, 495 / TwipsPerPixel, 495 / TwipsPerPixel);
    Pal1->move(120 / TwipsPerPixel, 3600 / TwipsPerPixel);
    Pal1->picture().setBackColor(RGB(0, 0, 0));
    Pal1->setToolTip("Primary colour");
    Pal1->setAccessibleName("Primary colour");
    Pal2->setToolTip("Secondary colour");
    Pal2->setAccessibleName("Secondary colour");
    connect(Pal1, &Canvas::Click, this, &MDIForm1::Pal1_Click);
    connect(Pal2, &Canvas::Click, this, &MDIForm1::Pal2_Click);
}

void MDIForm1::buildMenus()
{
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

    mnuFilter = bar->addMenu("&Filter");
    mnuUndCol = item(mnuFilter, "Undo colors", &MDIForm1::mnuUndCol_Click);
    mnuRainbow = mnuFilter->addMenu("Rainbov");
    mnuRed = item(mnuRainbow, "RED1", &MDIForm1::mnuRed_Click);
    mnuGreen = item(mnuRainbow, "Green1", &MDIForm1::mnuGreen_Click);
    mnuBlue = item(mnuRainbow, "Blue1", &MDIForm1::mnuBlue_Click);
    mnuRGB1 = item(mnuRainbow, "RGB1", &MDIForm1::mnuRGB1_Click);
    mnuRGB2 = item(mnuRainbow, "RGB2", &MDIForm1::mnuRGB2_Click);
    mnuRGB3 = item(mnuRainbow, "RGB3", &MDIForm1::mnuRGB3_Click);
    mnutc = item(mnuRainbow, "3-Color1", &MDIForm1::mnutc_Click);
    mnutc2 = item(mnuRainbow, "3-Color2", &MDIForm1::mnutc2_Click);
    mnuObjects = mnuFilter->addMenu("Objects");
    mnuCol1 = item(mnuObjects, "Color", &MDIForm1::mnuCol1_Click);
    mnuSolnce = item(mnuObjects, "Le Solei", &MDIForm1::mnuSolnce_Click);
    mnuCirlce = item(mnuObjects, "Circle", &MDIForm1::mnuCirlce_Click);
    mnuDetals = mnuFilter->addMenu("Detals");
    mnuSea = item(mnuDetals, "Sea", &MDIForm1::mnuSea_Click);
    mnuSea2 = item(mnuDetals, "Sea2 XY", &MDIForm1::mnuSea2_Click);
    mnuSea2X = item(mnuDetals, "Sea2 X", &MDIForm1::mnuSea2X_Click);
    mnuSea2Y = item(mnuDetals, "Sea2 Y", &MDIForm1::mnuSea2Y_Click);
    mnuUnSea2 = item(mnuDetals, "Undo Sea2", &MDIForm1::mnuUnSea2_Click);

    // Two items on the bar itself that act when clicked.
    mnuLR = bar->addAction("|-|");
    connect(mnuLR, &QAction::triggered, this, &MDIForm1::mnuLR_Click);
    mnuEx = bar->addAction("X");
    connect(mnuEx, &QAction::triggered, this, &MDIForm1::mnuEx_Click);
}

void MDIForm1::ShowChild(ChildWindow* window)
{
    QMdiSubWindow* frame = ClientArea->addSubWindow(
        window, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                    Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    frame->setWindowIcon(windowIcon());
    frame->adjustSize();
    frame->show();
    if (auto* image = qobject_cast<Form1*>(window))
        watchImageWindow(*image);
}

void MDIForm1::ToolCommand_Click(int tool)
{
    Window<Form1>().setToolNumber(tool);
    ShowTool();
}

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

template <class... F> static void UnloadInOrder()
{
    ((IsLoaded<F>() ? Window<F>().Unload() : void()), ...);
}

void MDIForm1::mnuEnd_Click()
{
    close();
}

void MDIForm1::closeEvent(QCloseEvent* event)
{
    // Nothing is asked and nothing is saved; no window may stay behind.
    event->accept();
    UnloadInOrder<Form1, Form2, Form3, Form4, Form5>();
    UnloadHiddenWindows();
    // The scratch file being written is finished, never left half-written.
    {
        const WaitCursor waiting;
        TheScratchWriter().Wait();
    }
    emit Unloaded();
    QCoreApplication::quit();
}

void MDIForm1::mnuLR_Click()
{
    Form1& image = Window<Form1>();
    image.setLeft(0);
    image.setTop(0);
}

void MDIForm1::mnuEx_Click()
{
    if (IsLoaded<Form1>())
        Window<Form1>().Unload();
}

template <> MDIForm1& Window<MDIForm1>()
{
    return static_cast<MDIForm1&>(Window<MainFrame>());
}

template <> bool IsLoaded<MDIForm1>()
{
    return IsLoaded<MainFrame>();
}
