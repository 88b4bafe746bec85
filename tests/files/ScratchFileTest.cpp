// Where the scratch file goes and what it holds: the picture exactly, every
// colour value included, so that the copy the walk reads from memory is what
// the file would give back. Its new file is made before the picture is handed
// to it, so that a run can know it can have one before it changes anything.

#include "support/TestPictures.h"

#include "core/files/PictureFile.h"
#include "core/files/ScratchFile.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The scratch file made and written at once, as a run that has its file made does.
QString WriteScratchFile(const QImage& picture, const QStringList& folders)
{
    return ScratchFile(folders).Write(picture);
}

class Scratch : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkdir("plain"));
        QFile file(root.filePath("file"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Program folders in which the scratch file cannot be written although
        // the folder can: its name taken by a folder, or by a named pipe.
        ASSERT_TRUE(QDir(root.path()).mkpath("named_by_folder/Temp.bmp"));
        ASSERT_TRUE(QDir(root.path()).mkdir("named_by_pipe"));
        ASSERT_EQ(mkfifo(QFile::encodeName(root.filePath("named_by_pipe/Temp.bmp")).constData(), 0600), 0);
    }

    QTemporaryDir root;
    // Tests run as root, so no folder is refused by permission: a folder
    // under a regular file can be neither made nor written.
    QString plain() const { return root.filePath("plain"); }
    QString missing() const { return root.filePath("new/deeper"); }
    QString blocked() const { return root.filePath("file/sub"); }
    QString blocked2() const { return root.filePath("file/other"); }
    QString namedByFolder() const { return root.filePath("named_by_folder"); }
    QString namedByPipe() const { return root.filePath("named_by_pipe"); }
};

// The cache folder is tried whenever writing in the program's folder fails, and
// then the user hears nothing; what is in the program's folder stays as it was.
TEST_F(Scratch, GoesToTheFirstFolderWhereItCanBeWritten)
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
        {"a folder named Temp.bmp: cache folder", {namedByFolder(), plain()}, plain()},
        {"a named pipe named Temp.bmp: cache folder", {namedByPipe(), plain()}, plain()},
    };
    int seed = 10;
    for (const Case& c : cases) {
        const QImage picture = MixedPicture(9, 7, ++seed);
        EXPECT_EQ(WriteScratchFile(picture, c.folders), "") << c.what;
        EXPECT_EQ(FirstDifference(LoadPicture(QDir(c.chosen).filePath("Temp.bmp"), nullptr), picture), "")
            << c.what;
    }
    EXPECT_TRUE(QFileInfo(namedByFolder() + "/Temp.bmp").isDir());
    struct stat st;
    ASSERT_EQ(stat(QFile::encodeName(namedByPipe() + "/Temp.bmp").constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// The program's folder is tried first only where it is the user's own and the
// user is not root; the user's cache folder always comes last.
TEST_F(Scratch, ProgramsFolderOnlyWhereItIsTheUsersOwnAndTheUserIsNotRoot)
{
    uid_t owner = geteuid();
    if (owner == 0) { // root gives the folder to an ordinary user
        owner = 4321;
        ASSERT_EQ(chown(QFile::encodeName(plain()).constData(), owner, uid_t(-1)), 0);
    }
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    struct Case {
        const char* what;
        QString folder;
        uid_t user;
        QStringList folders;
    } cases[] = {
        {"the user's own folder", plain(), owner, {plain(), cache}},
        {"someone else's folder", plain(), owner + 1, {cache}},
        {"a run as root", plain(), 0, {cache}},
        {"a folder that is not there", missing(), owner, {cache}},
        {"a file in place of the folder", root.filePath("file"), owner, {cache}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScratchFolders(c.folder, c.user), c.folders) << c.what;
}

// Every value of every channel, in all three at once and each alone.
QImage EveryChannelValue()
{
    QImage picture(256, 4, QImage::Format_RGB32);
    for (int v = 0; v < 256; ++v) {
        picture.setPixel(v, 0, qRgb(v, v, v));
        picture.setPixel(v, 1, qRgb(v, 255 - v, v ^ 0x5a));
        picture.setPixel(v, 2, qRgb(255 - v, v ^ 0xa5, v));
        picture.setPixel(v, 3, qRgb(v ^ 0x3c, v, 255 - v));
    }
    return picture;
}

TEST_F(Scratch, HoldsExactlyThePicture)
{
    for (const QImage& picture :
         {EveryChannelValue(), MixedPicture(57, 31, 1), MixedPicture(20, 90, 2)}) {
        EXPECT_EQ(WriteScratchFile(picture, {blocked(), plain()}), "");
        const QString path = QDir(plain()).filePath("Temp.bmp");
        EXPECT_EQ(FirstDifference(LoadPicture(path, nullptr), picture), "");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.read(2), "BM");
        // The file was written under a name of its own and renamed: nothing else remains.
        EXPECT_EQ(QDir(plain()).entryList(QDir::Files | QDir::Hidden), QStringList{"Temp.bmp"});
    }
}

// Where no folder takes a new file, that is known before there is a picture to
// write, with the reason for each folder; writing then fails the same way.
TEST_F(Scratch, NoUsableFolderIsKnownBeforeThePictureAndWritesNothing)
{
    ScratchFile file({blocked(), blocked2()});
    const QString error = file.fault();
    EXPECT_TRUE(error.contains(blocked())) << error;
    EXPECT_TRUE(error.contains(blocked2())) << error;
    EXPECT_TRUE(error.contains("is a file, not a folder")) << error;
    EXPECT_EQ(file.Write(MixedPicture(8, 8, 3)), error);
    EXPECT_FALSE(QFileInfo::exists(blocked()));
    EXPECT_NE(ScratchFile({}).fault(), ""); // no folder at all
}

// The new file has no name until it is complete: made, the old scratch file
// stays as it was and nothing else shows; let go unwritten, as a picture that
// gave way to a later one, it leaves nothing either.
TEST_F(Scratch, TheNewFileShowsOnlyOnceWritten)
{
    const QString path = QDir(plain()).filePath("Temp.bmp");
    ASSERT_EQ(WriteScratchFile(MixedPicture(8, 8, 4), {plain()}), "");
    const QByteArray before = contents(path);
    const QImage picture = MixedPicture(30, 20, 5);
    {
        ScratchFile unwritten({plain()});
        ASSERT_EQ(unwritten.fault(), "");
        ScratchFile file({plain()});
        ASSERT_EQ(file.fault(), "");
        EXPECT_EQ(contents(path), before);
        EXPECT_EQ(QDir(plain()).entryList(QDir::Files | QDir::Hidden), QStringList{"Temp.bmp"});
        EXPECT_EQ(file.Write(picture), "");
    }
    EXPECT_EQ(FirstDifference(LoadPicture(path, nullptr), picture), "");
    EXPECT_EQ(QDir(plain()).entryList(QDir::Files | QDir::Hidden), QStringList{"Temp.bmp"});
}

// A full disk under both folders: each failure is told with the system's
// reason, naming each scratch file, and the scratch files there stay as they were.
TEST_F(Scratch, FullDiskEverywhereSaysWhyForEachFolder)
{
    const QStringList folders = {plain(), missing()};
    ASSERT_EQ(WriteScratchFile(MixedPicture(8, 8, 4), {plain()}), "");
    ASSERT_EQ(WriteScratchFile(MixedPicture(8, 8, 5), {missing()}), "");
    const QByteArray before[] = {contents(QDir(plain()).filePath("Temp.bmp")),
                                 contents(QDir(missing()).filePath("Temp.bmp"))};
    QString error;
    {
        const FileSizeLimit full(4096);
        error = WriteScratchFile(MixedPicture(40, 40, 6), folders);
        EXPECT_NE(error, "");
    }
    for (int i = 0; i < 2; ++i) {
        const QString path = QDir(folders[i]).filePath("Temp.bmp");
        EXPECT_TRUE(error.contains(QString("\"%1\": writing failed (File too large)").arg(path)))
            << error;
        EXPECT_EQ(contents(path), before[i]);
        EXPECT_EQ(QDir(folders[i]).entryList(QDir::Files | QDir::Hidden), QStringList{"Temp.bmp"});
    }
}

} // namespace
