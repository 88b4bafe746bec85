// The effect commands of the Filter menu on the image window: "Sea", the
// "Sea2" family with their frozen copy and the frame's scratch file, and the
// stamps from the hidden holder, each against its walk through Point and PSet.

#include "Oracles.h"
#include "support/HeldPicture.h"
#include "files/FileDialogs.h"

#include "core/files/PictureFile.h"
#include "frame/MDIForm1.h"
#include "support/FileSizeLimit.h"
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
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// A fresh program whose scratch file goes to a folder of the test's own.
class EffectCommands : public FreshProgram
{
protected:
    void SetUp() override
    {
        FreshProgram::SetUp();
        ASSERT_TRUE(folder.isValid());
        Window<MDIForm1>().ScratchFolders = {folder.path()};
    }
    // Once the writer has written it.
    QImage scratchFile() const
    {
        if (IsLoaded<MDIForm1>())
            Window<MDIForm1>().Scratch.Wait();
        return LoadPicture(QDir(folder.path()).filePath("Temp.bmp"), nullptr);
    }

    QTemporaryDir folder;
};

TEST_F(EffectCommands, SeaRipplesTheImageWindowByTheSizeBar)
{
    MDIForm1& frame = Window<MDIForm1>();
    Picture& pc = Window<Form1>().Pc->picture();
    ASSERT_TRUE(pc.Replace("Open", MixedPicture(83, 59, 10)));
    frame.CSize->setValue(120);
    Picture expected(pc.Image());
    OracleSea(expected, 120);
    frame.mnuSea_Click();
    EXPECT_EQ(FirstDifference(pc.Image(), expected.Image()), "");
}

TEST_F(EffectCommands, Sea2RebuildsTheImageWindowFromTheScratchFileCopy)
{
    struct Case {
        void (MDIForm1::*command)();
        const char* name;
        OracleSea2 oracle;
    } cases[] = {{&MDIForm1::mnuSea2_Click, "Sea2 XY", OracleSea2::XY},
                 {&MDIForm1::mnuSea2X_Click, "Sea2 X", OracleSea2::X},
                 {&MDIForm1::mnuSea2Y_Click, "Sea2 Y", OracleSea2::Y},
                 {&MDIForm1::mnuUnSea2_Click, "Undo Sea2", OracleSea2::Undo}};
    MDIForm1& frame = Window<MDIForm1>();
    frame.CSize->setValue(37);
    for (const Case& c : cases) {
        Picture& pc = Window<Form1>().Pc->picture();
        const QImage before = MixedPicture(83, 59, 20);
        ASSERT_TRUE(pc.Replace("Open", before));
        Picture expected(before);
        Picture copy(before);
        OracleSea2Walk(expected, copy, 37, c.oracle);

        (frame.*c.command)();
        EXPECT_EQ(FirstDifference(pc.Image(), expected.Image()), "") << c.name;
        EXPECT_EQ(FirstDifference(HeldPicture(Window<Form7>().Pc), before), "") << c.name;
        EXPECT_EQ(FirstDifference(scratchFile(), before), "") << c.name;
        EXPECT_FALSE(Window<Form7>().isVisible()) << c.name;

        // Run again: the file now holds the first run's result.
        const QImage once = pc.Image().copy();
        (frame.*c.command)();
        EXPECT_EQ(FirstDifference(scratchFile(), once), "") << c.name;
        EXPECT_EQ(Window<Form7>().Pc.size(), once.size()) << c.name;
    }
}

TEST_F(EffectCommands, ExitWaitsForTheScratchFile)
{
    MDIForm1& frame = Window<MDIForm1>();
    const QImage before = MixedPicture(1500, 1000, 21);
    ASSERT_TRUE(Window<Form1>().Pc->picture().Replace("Open", before));
    frame.mnuSea2_Click();
    frame.mnuEnd_Click();
    EXPECT_FALSE(IsLoaded<MDIForm1>());
    EXPECT_EQ(FirstDifference(scratchFile(), before), "");
}

// Where the scratch file can be made in no folder, the command says so in a
// message box and the picture stays as it was. Where its write fails later, on
// the writer's thread (a disk that fills), the user hears of it in a message box
// on the user-interface thread, and the command has done its work.
TEST_F(EffectCommands, AScratchFileThatCannotBeWrittenIsToldInAMessageBox)
{
    QFile file(folder.filePath("file"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QString blocked = folder.filePath("file/sub"); // under a regular file
    struct Case {
        const char* what;
        QString folder;
        bool diskFills;
        const char* says;
    } cases[] = {
        {"no folder", blocked, false, "The picture is unchanged."},
        {"the disk fills", folder.path(), true, "File too large"},
    };
    for (const Case& c : cases) {
        Window<MDIForm1>().ScratchFolders = {c.folder};
        Picture& pc = Window<Form1>().Pc->picture();
        ASSERT_TRUE(pc.Replace("Open", MixedPicture(40, 30, 5)));
        Picture expected(pc.Image());
        if (c.diskFills)
            OracleSea2Walk(expected, Picture(pc.Image().copy()), 5, OracleSea2::XY);
        QString message;
        {
            const auto dismiss = DismissMessage(&message);
            std::optional<FileSizeLimit> full;
            if (c.diskFills)
                full.emplace(1024); // less than the bitmap
            Window<MDIForm1>().mnuSea2_Click();
            Window<MDIForm1>().Scratch.Wait();
            ASSERT_TRUE(QTest::qWaitFor([&] { return !message.isEmpty(); })) << c.what;
        }
        EXPECT_TRUE(message.contains(c.folder)) << c.what << ": " << message;
        EXPECT_TRUE(message.contains(c.says)) << c.what << ": " << message;
        EXPECT_EQ(FirstDifference(pc.Image(), expected.Image()), "") << c.what;
    }
}

TEST_F(EffectCommands, StampsTakeTheMiddleOfTheImageWindowFromTheHiddenHolder)
{
    struct Case {
        const char* name;
        void (MDIForm1::*command)();
        Canvas* Form6::*picture;
    } cases[] = {{"Le Solei", &MDIForm1::mnuSolnce_Click, &Form6::Pc1},
                 {"Circle", &MDIForm1::mnuCirlce_Click, &Form6::Pc2}};
    for (const Case& c : cases) {
        Picture& pc = Window<Form1>().Pc->picture();
        ASSERT_TRUE(pc.Replace("Open", MixedPicture(131, 77, 7)));
        Picture expected(pc.Image());
        (Window<MDIForm1>().*c.command)();
        OracleStamp(expected, (Window<Form6>().*c.picture)->picture());
        EXPECT_EQ(FirstDifference(pc.Image(), expected.Image()), "") << c.name;
        EXPECT_FALSE(Window<Form6>().isVisible()) << c.name;
    }
}

} // namespace
