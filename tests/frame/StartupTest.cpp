// The program as it comes up, the toolbox's effect on the image window, and
// windows coming back fresh after they were closed.

#include "core/commands/FilterCommands.h"
#include "core/document/Document.h"
#include "core/files/ScratchFile.h"
#include "core/picture/Memory.h"
#include "core/tools/ToolTable.h"
#include "frame/MDIForm1.h"
#include "support/FreshProgram.h"
#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/controls/Swatch.h"
#include "windows/image/Form1.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

// Checks the main window with its icon, toolbox and menu bar, and the image window inside it, from
// start-up to closing. The tests reach a window through Window<T>(), ask IsLoaded<T>() whether it
// exists, and drive it by clicking buttons or calling menu handlers directly. The image window
// takes its size from the canvas when its timer ticks, so tests of that size wait in fittedTo
// first. A form's or picture's Width and Height count twips, 15 to the pixel, while Qt's own sizes
// count pixels.
class Startup : public FreshProgram
{
protected:
    // Waits, for five seconds at most, until the image window's timer has fitted
    // the window to a canvas of this size in pixels.
    static bool fittedTo(QSize canvas)
    {
        // The wait runs the event loop, without which the timer could not tick; it returns as soon
        // as the sizes agree and gives false when time runs out.
        return QTest::qWaitFor([&] { return Window<Form1>().size() == canvas; });
    }
};

TEST_F(Startup, MainWindowCoversTheScreen)
{
    MDIForm1& main = Window<MDIForm1>();
    EXPECT_EQ(main.windowTitle(), "Tintora 7.0");
    EXPECT_TRUE(main.isVisible());
    EXPECT_EQ(main.size(), main.screen()->geometry().size());
    EXPECT_EQ(main.Picture1->width() * 15, 975);
    EXPECT_EQ(main.Picture1->height(), main.ClientArea->height());
}

TEST_F(Startup, ProgramIconComesDrawnAtEveryThemeSize)
{
    const QList<QSize> sizes = {{16, 16}, {32, 32}, {48, 48}, {64, 64}, {128, 128}, {256, 256}};
    // Comparing the lists also checks the order, smallest first, and that the icon offers no
    // further size.
    EXPECT_EQ(Window<MDIForm1>().windowIcon().availableSizes(), sizes);
}

TEST_F(Startup, ToolboxHoldsItsDesignValues)
{
    MDIForm1& main = Window<MDIForm1>();
    EXPECT_EQ(main.CSize->minimum(), 1);
    EXPECT_EQ(main.CSize->maximum(), 200);
    EXPECT_EQ(main.CSize->value(), 5);
    EXPECT_EQ(main.CSize->orientation(), Qt::Vertical);
    EXPECT_EQ(main.Pal1->BackColor(), 0);
    EXPECT_EQ(main.Pal2->BackColor(), 16777215);
    EXPECT_EQ(main.Frame1->title(), "Size");
    EXPECT_EQ(main.Command8->text(), "T");
    for (const ToolRow& tool : ToolRows) {
        const QPushButton* b = main.ToolButton(tool.number);
        EXPECT_FALSE(b->icon().pixmap(16).isNull()) << b->toolTip();
        EXPECT_EQ(b->size(), QSize(25, 25));
        EXPECT_FALSE(b->accessibleName().isEmpty());
    }
}

// The menu bar as captions in order, submenus indented, separators as "-".
static void listMenu(const QList<QAction*>& actions, const QString& indent, QStringList& out)
{
    for (QAction* a : actions) {
        out << indent + (a->isSeparator() ? QString("-") : a->text());
        if (a->menu())
            listMenu(a->menu()->actions(), indent + "  ", out);
    }
}

TEST_F(Startup, MenuBarHasEveryItemInOrder)
{
    QStringList items;
    listMenu(Window<MDIForm1>().menuBar()->actions(), "", items);
    QStringList expected = {"&File", "  New", "  Open", "  -", "  Save as...", "  -",
                            "  Exit", "&Picture", "  Size", "&Filter"};
    // The Filter menu's commands in the order of their table, each submenu
    // where its first command comes.
    FilterSubmenu submenu = FilterSubmenu::None;
    for (const FilterCommandRow& row : FilterCommandRows()) {
        if (row.submenu != FilterSubmenu::None && row.submenu != submenu)
            expected << QString("  ") + SubmenuCaption(row.submenu);
        submenu = row.submenu;
        expected << (row.submenu == FilterSubmenu::None ? "  " : "    ") + QString(row.caption);
    }
    expected << "|-|" << "X";
    EXPECT_EQ(items, expected);
}

TEST_F(Startup, ImageWindowFitsTheCanvasAfterTheFirstTick)
{
    Form1& image = Window<Form1>();
    EXPECT_EQ(image.Caption(), "Image");
    EXPECT_EQ(image.ToolNumber(), 1);
    EXPECT_EQ(image.Pc->picture().Width(), 3000);
    EXPECT_EQ(image.Pc->picture().Height(), 3000);
    // In twips (1500, 1500) is pixel (100, 100), the middle of the 200 by 200 canvas.
    EXPECT_EQ(image.Pc->picture().Point(1500, 1500), 16777215); // a blank canvas is white
    ASSERT_TRUE(fittedTo(QSize(200, 200)));
    // The form's figures exceed the canvas by a fixed 100 across and 385 down: 200 * 15 + 100 =
    // 3100 and 200 * 15 + 385 = 3385. At 100 by 50 pixels below, that gives 1600 and 1135.
    EXPECT_EQ(image.Width(), 3100);
    EXPECT_EQ(image.Height(), 3385);
    EXPECT_EQ(image.size(), image.Pc->size()); // the client area is exactly the canvas
    EXPECT_FALSE(image.Timer1->isActive()) << "the timer ticks on with the window fitted";

    ASSERT_TRUE(image.Pc->picture().Resize("Size", QSize(100, 50)));
    ASSERT_TRUE(fittedTo(QSize(100, 50)));
    EXPECT_EQ(image.Width(), 1600);
    EXPECT_EQ(image.Height(), 1135);
    EXPECT_EQ(image.Pc->size(), QSize(100, 50));
}

// Whatever changes the canvas's size sets the timer going, to fit the window
// at its next tick at most 100 ms on; then it rests until the next change. A
// zoom fits the window at once.
TEST_F(Startup, ImageWindowFollowsEachNewCanvasSizeWithinATickThenRests)
{
    Form1& image = Window<Form1>();
    Picture& pc = image.Pc->picture();
    // The first fit must be over before the cases begin; otherwise a timer still running from
    // start-up could pass for one that a change had started.
    ASSERT_TRUE(fittedTo(QSize(200, 200)));
    struct Case {
        const char* what;
        std::function<bool()> change;
        QSize canvas;
        bool atOnce;
    };
    // The cases build on each other and cannot be reordered: Undo takes back New's 64 by 48 and
    // returns to Open's 320 by 90, which the 2 to 1 zoom then doubles to 640 by 180.
    const Case cases[] = {
        {"Size", [&] { return bool(pc.Resize("Size", QSize(100, 50))); }, {100, 50}, false},
        {"Open", [&] { return bool(pc.Replace("Open", QImage(320, 90, QImage::Format_RGB32))); },
         {320, 90}, false},
        {"New", [&] { return bool(pc.Edit("New", [](const QImage&) { return FilledImage({64, 48}, 0); })); },
         {64, 48}, false},
        {"Undo", [&] { return pc.Undo(); }, {320, 90}, false},
        {"zoom", [&] { image.Zoom({2, 1}, {}, {}); return true; }, {640, 180}, true},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.change()) << c.what;
        EXPECT_EQ(image.Pc->size(), c.canvas) << c.what;
        if (c.atOnce) {
            // Compared without waiting, so a zoom that left the fitting to the timer would fail
            // here.
            EXPECT_EQ(image.size(), c.canvas) << c.what;
        } else {
            EXPECT_TRUE(image.Timer1->isActive()) << c.what;
            EXPECT_LE(image.Timer1->remainingTime(), 100) << c.what;
            EXPECT_TRUE(fittedTo(c.canvas)) << c.what;
        }
        EXPECT_FALSE(image.Timer1->isActive()) << c.what << ": the timer ticks on with the window fitted";
    }
}

// The "Sea2" family's scratch file goes where the program's rule says: from
// a build tree run as root, as the tests are in CI, to the cache folder alone.
TEST_F(Startup, ScratchFileFoldersAreTheProgramsRule)
{
    const QStringList folders = Window<MDIForm1>().ScratchFolders;
    EXPECT_EQ(folders, ScratchFolders());
    ASSERT_FALSE(folders.isEmpty());
    EXPECT_EQ(folders.last(), QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    EXPECT_FALSE(folders.last().isEmpty());
    if (geteuid() == 0) {
        EXPECT_EQ(folders.size(), 1);
    }
}

TEST_F(Startup, ToolButtonsSetTheToolNumber)
{
    MDIForm1& main = Window<MDIForm1>();
    for (int tool = ToolCount; tool >= 1; --tool) {
        QTest::mouseClick(main.ToolButton(tool), Qt::LeftButton);
        EXPECT_EQ(Window<Form1>().Label1->text(), QString::number(tool));
    }
}

// The drawing, its history and its name go with the window; the tool starts
// at 1 again, while the colours and the size bar, the main window's, stay.
TEST_F(Startup, ClosedImageWindowComesBackFreshWithTheChosenTool)
{
    MDIForm1& main = Window<MDIForm1>();
    Form1& old = Window<Form1>();
    const QPointer<Document> oldImage = main.OpenImage();
    ASSERT_TRUE(oldImage);
    ASSERT_TRUE(oldImage->picture().Resize("Size", QSize(50, 60)));
    oldImage->picture().PSet(0, 0, 255);
    old.setCaption("drawing");
    EXPECT_EQ(oldImage->name(), "drawing");
    main.Command4->click();
    main.Settings.setColor(DrawingSettings::Primary, RGB(1, 2, 3));
    main.CSize->setValue(40);
    main.mnuEx_Click();
    EXPECT_FALSE(IsLoaded<Form1>());
    EXPECT_EQ(main.OpenImage(), nullptr);

    main.Command7->click();
    ASSERT_TRUE(IsLoaded<Form1>());
    Form1& fresh = Window<Form1>();
    EXPECT_NE(&fresh, &old);
    EXPECT_EQ(fresh.ToolNumber(), 7);
    EXPECT_EQ(fresh.Caption(), "Image");
    const Document* image = main.OpenImage();
    ASSERT_TRUE(image);
    EXPECT_NE(image, oldImage.data());
    EXPECT_EQ(image->name(), "Image");
    EXPECT_EQ(image->picture().Width(), 3000);
    EXPECT_EQ(image->picture().Height(), 3000);
    EXPECT_EQ(image->picture().Point(0, 0), 16777215);
    EXPECT_FALSE(image->picture().history()->canUndo());
    EXPECT_EQ(&fresh.Pc->picture(), &image->picture());
    EXPECT_EQ(main.Pal1->BackColor(), RGB(1, 2, 3));
    EXPECT_EQ(main.CSize->value(), 40);
    EXPECT_TRUE(fresh.isVisible());
    const QList<QMdiSubWindow*> frames = main.ClientArea->subWindowList();
    EXPECT_EQ(std::count_if(frames.begin(), frames.end(),
                            [&](QMdiSubWindow* w) { return w->widget() == &fresh; }),
              1);
    // Once the old window is gone, so is its drawing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldImage.isNull());
}

TEST_F(Startup, CornerCommandMovesTheImageWindowAndBringsItBack)
{
    MDIForm1& main = Window<MDIForm1>();
    Window<Form1>().setLeft(600);
    Window<Form1>().setTop(450);
    // Reading 600 back shows that the window had really moved, so the zero after the command is
    // not just its starting place.
    EXPECT_EQ(Window<Form1>().Left(), 600);
    main.mnuLR_Click();
    EXPECT_EQ(Window<Form1>().Left(), 0);
    EXPECT_EQ(Window<Form1>().Top(), 0);

    // With the window closed, the same command loads a new one, at the left edge and with tool 1.
    main.mnuEx_Click();
    main.mnuLR_Click();
    ASSERT_TRUE(IsLoaded<Form1>());
    EXPECT_EQ(Window<Form1>().Left(), 0);
    EXPECT_EQ(Window<Form1>().ToolNumber(), 1);
}

TEST_F(Startup, ClosingTheMainWindowEndsEverything)
{
    Window<MDIForm1>().mnuNew_Click();
    Window<MDIForm1>().mnuSize_Click();
    Window<MDIForm1>().close();
    // Objects released with deleteLater wait for the event loop; the null receiver delivers such
    // pending deletions for every object now, before IsLoaded is asked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(IsLoaded<MDIForm1>());
    EXPECT_FALSE(IsLoaded<Form1>());
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty() ||
                std::none_of(QApplication::topLevelWidgets().begin(),
                             QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return w->isVisible(); }));
}

} // namespace
