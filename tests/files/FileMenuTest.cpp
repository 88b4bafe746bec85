// "Open" and "Save as..." from the File menu through the real Qt file dialog:
// titles, filter entries, the name kept between uses, cancelling, captions,
// and failures, a full disk among them, that leave everything as it was.

#include "FileDialogs.h"
#include "support/FileSizeLimit.h"

#include "windows/dialogs/CommonDialog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTemporaryDir>

namespace {

QString dataFile(const QString& name)
{
    return QString(TEST_DATA_DIR) + "/" + name;
}

TEST(NameFilters, BecomeQtEntries)
{
    EXPECT_EQ(QtNameFilters("All picture file|*.bmp;*.jpg;*.gif;*.ico;*.wma;*.pdf|(*.bmp)|*.bmp|"
                            "(*.jpg)|*.jpg|(*.gif)|*.gif|(*.ico)|*.ico"),
              "All picture file (*.bmp *.jpg *.gif *.ico *.wma *.pdf);;(*.bmp) (*.bmp);;"
              "(*.jpg) (*.jpg);;(*.gif) (*.gif);;(*.ico) (*.ico)");
    EXPECT_EQ(QtNameFilters("One|*.a"), "One (*.a)");
}

class FileMenu : public FreshProgram {};

TEST_F(FileMenu, OpenLoadsThePictureAndNamesTheWindowAfterIt)
{
    const QString path = dataFile("seed/two_sizes.ico");
    Seen seen;
    const auto answer = AnswerFileDialog(path, &seen);
    Window<MDIForm1>().mnuOpen_Click();
    ASSERT_TRUE(WorkEnded());
    EXPECT_EQ(seen.title, "Open picture");
    EXPECT_EQ(seen.filters.size(), 5);
    EXPECT_TRUE(seen.filters.value(0).startsWith("All picture file ("));
    EXPECT_TRUE(seen.typedName.isEmpty()); // a new run starts with no name
    EXPECT_EQ(pc().Width(), 32 * 15);
    EXPECT_EQ(pc().Height(), 32 * 15);
    EXPECT_EQ(Window<Form1>().Caption(), path);

    // The next "Save as..." proposes that path.
    const auto cancel = AnswerFileDialog(QString(), &seen);
    Window<MDIForm1>().mnuSaveAs_Click();
    ASSERT_TRUE(WorkEnded());
    EXPECT_EQ(seen.title, "Save picture");
    EXPECT_EQ(seen.typedName, "two_sizes.ico");
    EXPECT_FALSE(seen.confirmsOverwrite);
    EXPECT_TRUE(seen.suffix.isEmpty());
}

TEST_F(FileMenu, CancelledOpenAfterAnEarlierOneChangesNothing)
{
    const QString path = dataFile("seed/tiny.bmp");
    Seen seen;
    const auto answer = AnswerFileDialog(path, &seen);
    Window<MDIForm1>().mnuOpen_Click();
    ASSERT_TRUE(WorkEnded());
    pc().PSet(0, 0, RGB(1, 2, 3));
    const QImage before = pc().Image();

    const auto cancel = AnswerFileDialog(QString(), &seen);
    Window<MDIForm1>().mnuOpen_Click();
    ASSERT_TRUE(WorkEnded());
    EXPECT_EQ(seen.typedName, "tiny.bmp"); // the dialog started from the last name
    EXPECT_TRUE(Window<MDIForm1>().CommonDialog1.FileName.isEmpty());
    EXPECT_EQ(pc().Image(), before);
    EXPECT_EQ(Window<Form1>().Caption(), path);
}

class FailedOpen : public FreshProgram, public testing::WithParamInterface<const char*> {};

TEST_P(FailedOpen, WarnsAndKeepsTheImage)
{
    PaintPattern(pc(), 30, 20);
    const QImage before = pc().Image();
    const QString path = dataFile(GetParam());
    Seen seen;
    QString message;
    const auto answer = AnswerFileDialog(path, &seen);
    const auto dismiss = DismissMessage(&message);
    Window<MDIForm1>().mnuOpen_Click();
    ASSERT_TRUE(WorkEnded());
    EXPECT_TRUE(message.contains(path)) << message;
    EXPECT_EQ(pc().Image(), before);
    EXPECT_EQ(Window<Form1>().Caption(), "Image");
}

INSTANTIATE_TEST_SUITE_P(Files, FailedOpen,
                         testing::Values("damaged/sound.wma", "damaged/cut39_tiny.bmp",
                                         "damaged/too_wide.png", "no such file.bmp"));

TEST_F(FileMenu, SaveWritesABitmapUnderAJpgNameAndTakesItsPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("picture.jpg");
    PaintPattern(pc(), 7, 5);
    Seen seen;
    const auto answer = AnswerFileDialog(path, &seen);
    Window<MDIForm1>().mnuSaveAs_Click();
    ASSERT_TRUE(WorkEnded());
    EXPECT_EQ(seen.typedName, "Image"); // a fresh image window's caption
    EXPECT_EQ(Window<Form1>().Caption(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("BM"));
    EXPECT_EQ(bytes.size(), 54 + 24 * 5);
}

TEST_F(FileMenu, CancelledSaveWritesNothing)
{
    // The proposed name "Image" is relative: it would land in the working folder.
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    Seen seen;
    const auto cancel = AnswerFileDialog(QString(), &seen);
    Window<MDIForm1>().mnuSaveAs_Click();
    ASSERT_TRUE(WorkEnded());
    EXPECT_EQ(seen.typedName, "Image");
    EXPECT_EQ(Window<Form1>().Caption(), "Image");
    EXPECT_TRUE(Window<MDIForm1>().CommonDialog1.FileName.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
    QDir::setCurrent(previous);
}

TEST_F(FileMenu, FailedSaveWarnsAndKeepsTheCaption)
{
    QTemporaryDir dir;
    QFile plain(dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const QString path = dir.filePath("plain/picture.bmp");
    Seen seen;
    QString message;
    const auto answer = AnswerFileDialog(path, &seen);
    const auto dismiss = DismissMessage(&message);
    Window<MDIForm1>().mnuSaveAs_Click();
    ASSERT_TRUE(WorkEnded());
    EXPECT_TRUE(message.contains(path)) << message;
    EXPECT_EQ(Window<Form1>().Caption(), "Image");
}

// A disk that fills up during "Save as...": while the picture is written, under
// one of the bands that write it at once, when the whole file would fit in the
// last piece a buffered writer sends, and when there is no room at all. The save fails with the system's reason, the old
// file stays byte for byte, nothing is left beside it and the caption stays.
struct FullDisk {
    const char* what;
    QSize picture;
    rlim_t room;
};

void PrintTo(const FullDisk& c, std::ostream* out)
{
    *out << c.what;
}

class SaveOnAFullDisk : public FileMenu, public testing::WithParamInterface<FullDisk> {};

TEST_P(SaveOnAFullDisk, FailsAndKeepsTheOldFileAndTheCaption)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("old.bmp");
    const QByteArray old(3000, 'o');
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(old), old.size());
    }
    PaintPattern(pc(), GetParam().picture.width(), GetParam().picture.height());
    Seen seen;
    QString message;
    const auto answer = AnswerFileDialog(path, &seen);
    const auto dismiss = DismissMessage(&message);
    {
        const FileSizeLimit full(GetParam().room);
        Window<MDIForm1>().mnuSaveAs_Click();
        ASSERT_TRUE(WorkEnded());
    }
    EXPECT_TRUE(message.contains(path)) << message;
    EXPECT_TRUE(message.contains("writing failed (File too large)")) << message;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"old.bmp"});
    EXPECT_EQ(Window<Form1>().Caption(), "Image");
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveOnAFullDisk,
                         testing::Values(FullDisk{"fails mid-stream", {200, 200}, 4096},
                                         FullDisk{"fails in one band of several", {800, 800}, 1 << 20},
                                         FullDisk{"whole file in the last buffer", {40, 40}, 4096},
                                         FullDisk{"disk already full", {40, 40}, 0}));

TEST_F(FileMenu, OpenIntoAClosedImageWindowBringsBackAFreshOne)
{
    Window<MDIForm1>().mnuEx_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(IsLoaded<Form1>());
    const QString path = dataFile("seed/anim.gif");
    Seen seen;
    const auto answer = AnswerFileDialog(path, &seen);
    Window<MDIForm1>().mnuOpen_Click();
    ASSERT_TRUE(WorkEnded());
    ASSERT_TRUE(IsLoaded<Form1>());
    EXPECT_EQ(pc().Width(), 4 * 15);
    EXPECT_EQ(Window<Form1>().Caption(), path);
}

} // namespace
