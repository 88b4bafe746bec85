// Long work off the window's thread: a load or a save shows its progress after
// half a second with "Cancel" beside it, which Escape presses too and which
// leaves the picture and the file as they were; while a command works on a
// large picture, every other change of it is refused with a word in the
// status line, and Exit waits for the command to end. The job thread is held
// up here at first, so that the work is under way for as long as a test needs.

#include "files/FileDialogs.h"
#include "support/HeldJobs.h"
#include "support/TestPictures.h"

#include "core/commands/FilterCommands.h"
#include "core/files/PictureFile.h"
#include "core/picture/BandPool.h"
#include "windows/dialogs/Form2.h"
#include "windows/dialogs/Form3.h"
#include "windows/dialogs/Form4.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>
#include <future>
#include <memory>

namespace {

class LongWork : public ActiveProgram
{
protected:
    static MDIForm1& main() { return Window<MDIForm1>(); }
    static QString said() { return main().statusBar()->currentMessage(); }
    static bool progressShown() { return QTest::qWaitFor([] { return main().StatusProgress->isVisible(); }, 5000); }
    static void pressEscape() { QTest::keyClick(Window<Form1>().Pc, Qt::Key_Escape); }
    static void pressCancel()
    {
        QAccessibleInterface* cancel = QAccessible::queryAccessibleInterface(main().StatusCancel);
        ASSERT_TRUE(cancel && cancel->actionInterface());
        EXPECT_EQ(cancel->text(QAccessible::Name), "Cancel");
        cancel->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    QTemporaryDir dir;
};

TEST_F(LongWork, ALoadOrASaveCancelledLeavesThePictureAndTheFileAsTheyWere)
{
    const QString picture = dir.filePath("picture.png");
    ASSERT_TRUE(MixedPicture(64, 48, 1).save(picture));
    const QString old = dir.filePath("old.bmp");
    {
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("what was there");
    }
    struct Case {
        const char* what;
        std::function<void()> start;
        std::function<void()> cancel;
        const char* said;
    };
    const Case cases[] = {
        {"Open, with Cancel", [&] { main().OpenPicture(picture); }, pressCancel,
         "Open was cancelled; the picture is as it was."},
        {"Open, with Escape", [&] { main().OpenPicture(picture); }, pressEscape,
         "Open was cancelled; the picture is as it was."},
        {"Save as..., with Escape",
         [&] {
             const auto answer = AnswerFileDialog(old);
             main().mnuSaveAs_Click();
         },
         pressEscape, "Save as... was cancelled; the file is as it was."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PaintPattern(pc(), 30, 20);
        const QImage before = pc().Image().copy();
        HeldJobs held;
        c.start();
        ASSERT_TRUE(main().Working());
        EXPECT_FALSE(main().StatusProgress->isVisible()); // not for the first half second
        ASSERT_TRUE(progressShown());
        EXPECT_TRUE(main().StatusCancel->isVisible());
        c.cancel();
        held.Release();
        ASSERT_TRUE(WorkEnded());
        EXPECT_FALSE(main().StatusProgress->isVisible());
        EXPECT_FALSE(main().StatusCancel->isVisible());
        EXPECT_EQ(said(), c.said);
        EXPECT_EQ(FirstDifference(pc().Image(), before), "");
        EXPECT_EQ(Window<Form1>().Caption(), "Image");
        QFile file(old);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), "what was there");
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"old.bmp", "picture.png"}));
    }
}

// Large enough that a command on it goes to the job thread.
constexpr int Side = 2048;

// Each work on a large picture: "Undo colors", Undo and Redo of it and Undo of
// a stroke over the whole picture, as well as a command that makes a new
// picture. Run first is what comes before it.
TEST_F(LongWork, WhileACommandRunsEveryOtherChangeIsRefusedAndSaysWhy)
{
    BandPool pool(1);
    auto filter = [&pool](FilterCommand command) {
        return [&pool, command](const QImage& image) {
            Picture expected(image);
            EXPECT_TRUE(RunFilterCommand(expected, command, {.pool = pool, .strength = 5}));
            return expected.Image();
        };
    };
    const auto same = [](const QImage& image) { return image; };
    struct Case {
        const char* name;
        std::function<void()> before, work, back;
        std::function<QImage(const QImage&)> gives; // of the picture as it was before
    };
    const Case cases[] = {
        {"RED1", [] {}, [] { main().RunFilter(FilterCommand::Red); }, [] { main().keyUndo_Press(); },
         filter(FilterCommand::Red)},
        {"Undo colors", [] {}, [] { main().RunFilter(FilterCommand::UndoColors); }, [] { main().keyUndo_Press(); },
         filter(FilterCommand::UndoColors)},
        {"Undo", [] { main().RunFilter(FilterCommand::UndoColors); }, [] { main().keyUndo_Press(); },
         [] { main().keyRedo_Press(); }, same},
        {"Redo",
         [] {
             main().RunFilter(FilterCommand::UndoColors);
             ASSERT_TRUE(WorkEnded());
             main().keyUndo_Press();
         },
         [] { main().keyRedo_Press(); }, [] { main().keyUndo_Press(); }, filter(FilterCommand::UndoColors)},
        {"Undo",
         [] {
             // A box over the whole picture: a stroke of as many pixels.
             pc().BeginStroke("Box");
             pc().Line(0, 0, (Side - 1) * 15.0f, (Side - 1) * 15.0f, RGB(9, 200, 7), Picture::LineStyle::FilledBox);
             pc().EndStroke();
         },
         [] { main().keyUndo_Press(); }, [] { main().keyRedo_Press(); }, same},
    };
    const QString picture = dir.filePath("picture.png");
    ASSERT_TRUE(MixedPicture(8, 8, 3).save(picture));
    for (const Case& c : cases) {
        ASSERT_TRUE(pc().Replace("Open", MixedPicture(Side, Side, 2)));
        const QImage original = pc().Image().copy();
        c.before();
        ASSERT_TRUE(WorkEnded()) << c.name;
        const QImage before = pc().Image().copy();
        HeldJobs held;
        c.work();
        ASSERT_TRUE(main().Working()) << c.name;
        // A command cannot be cancelled; it says so.
        ASSERT_TRUE(progressShown()) << c.name;
        EXPECT_FALSE(main().StatusCancel->isVisible()) << c.name;
        pressEscape();
        EXPECT_EQ(said(), QString("\"%1\" is changing the picture and ends by itself; %2 takes it back.")
                              .arg(c.name, c.name == QString("Undo") ? "Redo" : "Undo"));

        const QString busy = QString("\"%1\" is under way: wait for it to end.").arg(c.name);
        const std::pair<const char*, std::function<void()>> attempts[] = {
            {"a stroke",
             [] {
                 Form1& image = Window<Form1>();
                 image.Pc_MouseDown(1, 0, 150, 150);
                 image.Pc_MouseMove(1, 0, 3000, 3000);
                 image.Pc_MouseUp(1, 0, 3000, 3000);
             }},
            {"another command", [] { main().RunFilter(FilterCommand::Green); }},
            {"Undo", [] { main().keyUndo_Press(); }},
            {"Redo", [] { main().keyRedo_Press(); }},
            {"Copy", [] { main().keyCopy_Press(); }},
            {"Paste", [] { main().keyPaste_Press(); }},
            {"Open", [&] { main().OpenPicture(picture); }},
            {"Save as...", [] { main().mnuSaveAs_Click(); }},
            {"New", [] { Window<Form3>().Command1_Click(); }},
            {"Size", [] {
                 Form2& size = Window<Form2>();
                 size.WiS->setValue(100);
                 size.Command1_Click();
             }},
            {"the text stamp",
             [] {
                 Form4& text = Window<Form4>();
                 text.Text1->setText("Tintora");
                 text.Command1_Click();
             }},
            {"closing the image window", [] { main().mnuEx_Click(); }},
        };
        for (const auto& [what, attempt] : attempts) {
            main().statusBar()->clearMessage();
            attempt();
            EXPECT_EQ(said(), busy) << c.name << ": " << what;
            EXPECT_TRUE(IsLoaded<Form1>()) << c.name << ": " << what;
            EXPECT_EQ(FirstDifference(pc().Image(), before), "") << c.name << ": " << what;
        }

        held.Release();
        ASSERT_TRUE(WorkEnded()) << c.name;
        EXPECT_EQ(FirstDifference(pc().Image(), c.gives(original)), "") << c.name;
        c.back();
        ASSERT_TRUE(WorkEnded()) << c.name;
        EXPECT_EQ(FirstDifference(pc().Image(), before), "") << c.name << " taken back";
        EXPECT_EQ(Window<Form1>().Caption(), "Image");
        // Open, they would take the next case's Escape, as a dialog does.
        Window<Form2>().close();
        Window<Form3>().close();
        Window<Form4>().close();
    }
}

TEST_F(LongWork, ExitWaitsForTheCommandAndThenEnds)
{
    ASSERT_TRUE(pc().Replace("Open", MixedPicture(Side, Side, 4)));
    HeldJobs held;
    main().RunFilter(FilterCommand::Sea);
    main().mnuEnd_Click();
    EXPECT_TRUE(IsLoaded<MDIForm1>());
    EXPECT_EQ(said(), "Tintora ends once \"Sea\" is over.");
    held.Release();
    EXPECT_TRUE(QTest::qWaitFor([] { return !IsLoaded<MDIForm1>(); }, 60000));
}

// Exit waits for a save, and then ends only where the picture was saved: a
// save that failed or was cancelled would otherwise take the drawing with it.
TEST_F(LongWork, ExitWaitsForTheSaveAndEndsOnlyWhereThePictureWasSaved)
{
    PaintPattern(pc(), 30, 20);
    const QString stays = "Tintora stays open: the picture is not saved.";
    struct Case {
        const char* what;
        std::function<void(const QString& folder)> meanwhile;
        const char* box; // the start of what the message box says; none where empty
        QString said;
    };
    const Case cases[] = {
        {"the folder is removed", [](const QString& folder) { ASSERT_TRUE(QDir(folder).removeRecursively()); },
         "Cannot save", stays},
        {"Escape", [](const QString&) { pressEscape(); }, "",
         "Save as... was cancelled; the file is as it was. " + stays},
        {"saved", [](const QString&) {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = dir.filePath(c.what);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + "/saved.bmp";
        QString box;
        {
            HeldJobs held;
            {
                const auto answer = AnswerFileDialog(path);
                main().mnuSaveAs_Click();
            }
            ASSERT_TRUE(main().Working());
            main().mnuEnd_Click();
            EXPECT_EQ(said(), "Tintora ends once \"Save as...\" is over.");
            c.meanwhile(folder);
            std::unique_ptr<WhenModal<QMessageBox>> answer;
            if (*c.box)
                answer = std::make_unique<WhenModal<QMessageBox>>([&box](QMessageBox* shown) {
                    box = shown->text();
                    shown->close();
                });
            held.Release();
            if (c.said.isEmpty()) {
                EXPECT_TRUE(QTest::qWaitFor([] { return !IsLoaded<MDIForm1>(); }, 60000));
                EXPECT_EQ(FirstDifference(LoadPicture(path, nullptr), MixedPicture(30, 20, 3)), "");
                continue;
            }
            ASSERT_TRUE(WorkEnded());
        }
        QCoreApplication::sendPostedEvents(); // a close the work's end asked for
        ASSERT_TRUE(IsLoaded<MDIForm1>());
        EXPECT_EQ(box.left(int(qstrlen(c.box))), QString(c.box)) << box.toStdString();
        EXPECT_EQ(said(), c.said);
        EXPECT_FALSE(QFileInfo::exists(path));
    }
}

// A stroke that long work cut short draws no more once the work is over: its
// next move would draw a line straight across where the pointer went meanwhile,
// onto the picture just opened. The next stroke draws.
TEST_F(LongWork, AStrokeThatLongWorkCutShortDrawsNoMoreAfterIt)
{
    QImage white(64, 48, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QString path = dir.filePath("white.png");
    ASSERT_TRUE(white.save(path));
    Form1& image = Window<Form1>();
    image.Pc_MouseDown(1, 0, 75, 75); // the pencil, at pixel (5, 5)
    image.Pc_MouseMove(1, 0, 150, 150);
    {
        HeldJobs held;
        main().OpenPicture(path);
        image.Pc_MouseMove(1, 0, 300, 300); // refused
    }
    ASSERT_TRUE(WorkEnded());
    image.Pc_MouseMove(1, 0, 600, 600);
    image.Pc_MouseUp(1, 0, 600, 600);
    EXPECT_EQ(FirstDifference(pc().Image(), white), "");

    image.Pc_MouseDown(1, 0, 75, 75);
    image.Pc_MouseMove(1, 0, 600, 600);
    image.Pc_MouseUp(1, 0, 600, 600);
    EXPECT_EQ(pc().Image().pixel(20, 20), qRgb(0, 0, 0));
}

} // namespace
