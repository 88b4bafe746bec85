// The effect commands of the Filter menu on the image window: "Sea", the
// "Sea2" family with their frozen copy and scratch file, and the stamps from
// the hidden holder, each against its walk through Point and PSet.

#include "Oracles.h"
#include "files/FileDialogs.h"

#include "core/files/PictureFile.h"
#include "core/files/ScratchFile.h"
#include "core/files/ScratchWriter.h"
#include "frame/MDIForm1.h"
#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/holders/Form6.h"
#include "windows/holders/Form7.h"
#include "windows/image/Form1.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

TEST(SeaCommand, RipplesTheImageWindowByTheSizeBar)
{
    MDIForm1& frame = Window<MDIForm1>();
    Picture& pc = Window<Form1>().Pc->picture();
    ASSERT_TRUE(pc.Replace(MixedPicture(83, 59, 10)));
    frame.CSize->setValue(120);
    Picture expected(pc.Image());
    OracleSea(expected, 120);
    frame.mnuSea_Click();
    EXPECT_EQ(FirstDifference(pc.Image(), expected.Image()), "");
}

struct Mode {
    const char* name;
    OracleSea2 oracle;
};
const Mode modes[] = {{"Sea2 XY", OracleSea2::XY},
                      {"Sea2 X", OracleSea2::X},
                      {"Sea2 Y", OracleSea2::Y},
                      {"Undo Sea2", OracleSea2::Undo}};

// Once the writer has written it, in the program's folder: the tests' build
// folder, which can be written.
QImage ScratchFileContents()
{
    TheScratchWriter().Wait();
    return LoadPicture(QDir(ScratchFolders().first()).filePath("Temp.bmp"), nullptr);
}

TEST(Sea2Commands, RebuildTheImageWindowFromTheScratchFileCopy)
{
    struct Case {
        void (MDIForm1::*command)();
        Mode mode;
    } cases[] = {{&MDIForm1::mnuSea2_Click, modes[0]},
                 {&MDIForm1::mnuSea2X_Click, modes[1]},
                 {&MDIForm1::mnuSea2Y_Click, modes[2]},
                 {&MDIForm1::mnuUnSea2_Click, modes[3]}};
    MDIForm1& frame = Window<MDIForm1>();
    frame.CSize->setValue(37);
    for (const Case& c : cases) {
        Picture& pc = Window<Form1>().Pc->picture();
        const QImage before = MixedPicture(83, 59, 20);
        ASSERT_TRUE(pc.Replace(before));
        Picture expected(before);
        Picture copy(before);
        OracleSea2Walk(expected, copy, 37, c.mode.oracle);

        (frame.*c.command)();
        EXPECT_EQ(FirstDifference(pc.Image(), expected.Image()), "") << c.mode.name;
        EXPECT_EQ(FirstDifference(Window<Form7>().Pc->picture().Image(), before), "") << c.mode.name;
        EXPECT_EQ(FirstDifference(ScratchFileContents(), before), "") << c.mode.name;
        EXPECT_FALSE(Window<Form7>().isVisible()) << c.mode.name;

        // Run again: the file now holds the first run's result.
        const QImage once = pc.Image().copy();
        (frame.*c.command)();
        EXPECT_EQ(FirstDifference(ScratchFileContents(), once), "") << c.mode.name;
        EXPECT_EQ(Window<Form7>().Pc->picture().Image().size(), once.size()) << c.mode.name;
    }
}

TEST(Sea2Commands, ExitWaitsForTheScratchFile)
{
    MDIForm1& frame = Window<MDIForm1>();
    const QImage before = MixedPicture(1500, 1000, 21);
    ASSERT_TRUE(Window<Form1>().Pc->picture().Replace(before));
    frame.mnuSea2_Click();
    frame.mnuEnd_Click();
    EXPECT_EQ(FirstDifference(LoadPicture(QDir(ScratchFolders().first()).filePath("Temp.bmp"), nullptr),
                              before),
              "");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The writer's thread tells of a scratch file it cannot write; the user hears
// of it in a message box on the user-interface thread.
TEST(Sea2Commands, AScratchFileThatCannotBeWrittenIsToldInAMessageBox)
{
    QTemporaryDir root;
    QFile file(root.filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QString blocked = root.filePath("file/sub"); // under a regular file
    QString message;
    {
        const auto dismiss = DismissMessage(&message);
        TheScratchWriter().Write(MixedPicture(8, 8, 5), {blocked});
        TheScratchWriter().Wait();
        for (int i = 0; i < 100 && message.isEmpty(); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    EXPECT_TRUE(message.contains(blocked)) << message.toStdString();
    // A write that succeeds again ends the failure, for the tests that follow.
    TheScratchWriter().Write(MixedPicture(8, 8, 6), ScratchFolders());
    TheScratchWriter().Wait();
}

TEST(StampCommands, StampTheMiddleOfTheImageWindowFromTheHiddenHolder)
{
    struct Case {
        const char* name;
        void (MDIForm1::*command)();
        Canvas* Form6::*picture;
    } cases[] = {{"Le Solei", &MDIForm1::mnuSolnce_Click, &Form6::Pc1},
                 {"Circle", &MDIForm1::mnuCirlce_Click, &Form6::Pc2}};
    for (const Case& c : cases) {
        Picture& pc = Window<Form1>().Pc->picture();
        ASSERT_TRUE(pc.Replace(MixedPicture(131, 77, 7)));
        Picture expected(pc.Image());
        (Window<MDIForm1>().*c.command)();
        OracleStamp(expected, (Window<Form6>().*c.picture)->picture());
        EXPECT_EQ(FirstDifference(pc.Image(), expected.Image()), "") << c.name;
        EXPECT_FALSE(Window<Form6>().isVisible()) << c.name;
    }
}

} // namespace
