// Where the scratch file goes, what it holds, and the copy read back from it.

#include "Oracles.h"

#include "core/files/PictureFile.h"
#include "core/files/ScratchFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class ScratchFile : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkdir("plain"));
        QFile file(root.filePath("file"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir root;
    // Tests run as root, so no folder is refused by permission: a folder
    // under a regular file can be neither made nor written.
    QString plain() const { return root.filePath("plain"); }
    QString missing() const { return root.filePath("new/deeper"); }
    QString blocked() const { return root.filePath("file/sub"); }
    QString blocked2() const { return root.filePath("file/other"); }
};

TEST_F(ScratchFile, FolderIsTheFirstThatCanBeWritten)
{
    struct Case {
        const char* what;
        QStringList folders;
        QString chosen;
    } cases[] = {
        {"program folder writable", {plain(), missing()}, plain()},
        {"program folder blocked: cache folder", {blocked(), plain()}, plain()},
        {"cache folder made when missing", {blocked(), missing()}, missing()},
        {"no folder name", {QString(), plain()}, plain()},
        {"none usable", {blocked(), blocked2()}, QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChooseScratchFolder(c.folders), c.chosen) << c.what;
        if (!c.chosen.isEmpty())
            EXPECT_TRUE(QFileInfo(c.chosen).isDir()) << c.what;
    }
    // Probing leaves nothing behind.
    EXPECT_TRUE(QDir(plain()).isEmpty());
}

TEST_F(ScratchFile, HoldsThePictureAndGivesBackWhatItWrote)
{
    for (const QImage& picture : {RandomPicture(57, 31, 1), RandomPicture(20, 90, 2)}) {
        QString error = "stale";
        const QImage copy = FreezeThroughScratchFile(picture, {blocked(), plain()}, &error);
        EXPECT_EQ(error, "");
        EXPECT_EQ(FirstDifference(copy, picture), "");
        const QString path = QDir(plain()).filePath("Temp.bmp");
        EXPECT_EQ(FirstDifference(LoadPicture(path, nullptr), picture), "");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.read(2), "BM");
        // The file was written under a name of its own and renamed: nothing else remains.
        EXPECT_EQ(QDir(plain()).entryList(QDir::Files | QDir::Hidden), QStringList{"Temp.bmp"});
    }
}

TEST_F(ScratchFile, NoUsableFolderFailsAndWritesNothing)
{
    QString error;
    const QImage copy = FreezeThroughScratchFile(RandomPicture(8, 8, 3), {blocked(), blocked2()}, &error);
    EXPECT_TRUE(copy.isNull());
    EXPECT_TRUE(error.contains(blocked())) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(blocked()));
}

TEST(ScratchFolders, ProgramFolderFirstThenCache)
{
    const QStringList folders = ScratchFolders();
    ASSERT_EQ(folders.size(), 2);
    EXPECT_EQ(folders[0], QCoreApplication::applicationDirPath());
    EXPECT_FALSE(folders[1].isEmpty());
    EXPECT_NE(folders[1], folders[0]);
}

} // namespace
