// Pictures that arrive from outside the File menu: a FILE named at start-up and
// files dropped on the window open as "Open" would, with its caption and its
// message box; drops that bring no local file are refused.

#include "files/FileDialogs.h"
#include "core/files/FileNames.h"
#include "frame/Application.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QMessageBox>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QWindow>
#include <memory>
#include <unistd.h>

namespace {

// A folder with two pictures whose pixels all differ and a file that is none.
class Files : public FreshProgram
{
protected:
    void SetUp() override
    {
        FreshProgram::SetUp();
        ASSERT_TRUE(picture(30, 20).save(path("first.png")));
        ASSERT_TRUE(picture(7, 5).save(path("second.bmp")));
        QFile text(path("notes.bmp"));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    static QImage picture(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb(x * 8, y * 8, 100 + x + y));
        return image;
    }

    void expectOpened(const QString& name)
    {
        EXPECT_EQ(Window<Form1>().Caption(), path(name));
        EXPECT_EQ(pc().Image(), QImage(path(name)).convertToFormat(QImage::Format_RGB32));
    }

    // The image window as it came up, with a message box that named the file.
    void expectRefused(const QString& message, const QString& name)
    {
        EXPECT_TRUE(message.contains(path(name))) << message;
        EXPECT_EQ(Window<Form1>().Caption(), "Image");
        EXPECT_EQ(pc().Width(), 3000);
        EXPECT_EQ(pc().Point(15, 15), 16777215);
    }

    QTemporaryDir dir;
};

class StartUpFile : public Files {};

TEST_F(StartUpFile, OpensWithItsFullPathAsCaption)
{
    StartUp(path("first.png"));
    ASSERT_TRUE(WorkEnded());
    expectOpened("first.png");
    EXPECT_EQ(pc().Width(), 30 * 15);
}

TEST_F(StartUpFile, NamedRelativeToTheWorkingFolderStillGetsItsFullPath)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    StartUp("second.bmp");
    ASSERT_TRUE(WorkEnded());
    QDir::setCurrent(previous);
    expectOpened("second.bmp");
}

TEST_F(StartUpFile, ThatFailsWarnsAndLeavesTheBlankImage)
{
    for (const char* name : {"notes.bmp", "missing.png"}) {
        QString message;
        const WhenModal<QMessageBox> dismiss([&message](QMessageBox* box) {
            EXPECT_EQ(box->windowTitle(), "Open picture");
            message = box->text();
            box->close();
        });
        StartUp(path(name));
        ASSERT_TRUE(WorkEnded());
        expectRefused(message, name);
    }
}

TEST_F(StartUpFile, NoneLeavesTheBlankImage)
{
    StartUp(QString());
    ASSERT_TRUE(WorkEnded());
    EXPECT_EQ(Window<Form1>().Caption(), "Image");
    EXPECT_EQ(pc().Width(), 3000);
}

// A drag over the main window's native window at a point of one of its
// widgets, as the window system delivers it: enter, move, then the drop if the
// move was accepted. Says whether the drag was accepted and the drop taken.
class Drop : public Files
{
protected:
    bool drop(const QMimeData& data, QWidget* over, Qt::DropActions actions = Qt::CopyAction |
                                                                                Qt::MoveAction)
    {
        MDIForm1& main = Window<MDIForm1>();
        QWindow* window = main.windowHandle();
        const QPoint at = over->mapTo(&main, over->rect().center());
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &enter);
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
        if (!move.isAccepted()) {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(window, &leave);
            return false;
        }
        EXPECT_EQ(move.dropAction(), Qt::CopyAction); // never a move: the file stays
        QDropEvent dropped(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &dropped);
        EXPECT_EQ(dropped.dropAction(), Qt::CopyAction);
        QCoreApplication::processEvents(); // the file opens once the drop has returned
        EXPECT_TRUE(WorkEnded());
        return dropped.isAccepted();
    }

    std::unique_ptr<QMimeData> files(const QStringList& names) const
    {
        QList<QUrl> urls;
        for (const QString& name : names)
            urls << QUrl::fromLocalFile(path(name));
        auto data = std::make_unique<QMimeData>();
        data->setUrls(urls);
        return data;
    }
};

TEST_F(Drop, OnTheImageWindowOrTheToolboxOpensThePicture)
{
    EXPECT_TRUE(drop(*files({"first.png"}), Window<Form1>().Pc));
    expectOpened("first.png");

    EXPECT_TRUE(drop(*files({"second.bmp"}), Window<MDIForm1>().Frame1));
    expectOpened("second.bmp");
}

TEST_F(Drop, OfSeveralFilesOpensTheFirst)
{
    EXPECT_TRUE(drop(*files({"second.bmp", "first.png"}), Window<Form1>().Pc));
    expectOpened("second.bmp");
}

// The file list's bytes name the file, also where its name is no UTF-8.
TEST_F(Drop, OfANameThatIsNoUtf8OpensThatFile)
{
    const QByteArray folder = QFile::encodeName(dir.path());
    const QByteArray name = folder + "/o\xff x.png";
    ASSERT_EQ(::link(QFile::encodeName(path("first.png")).constData(), name.constData()), 0);
    // QTemporaryDir cannot remove a name that is no UTF-8: the test does.
    struct Unlinked {
        QByteArray name;
        ~Unlinked() { ::unlink(name.constData()); }
    } const removed{name};
    QMimeData data;
    data.setData("text/uri-list", "file://" + folder + "/o%FF%20x.png\r\n");
    ASSERT_EQ(MDIForm1::FirstLocalFile(&data), DecodeFileName(name)); // another would not open
    EXPECT_TRUE(drop(data, Window<Form1>().Pc));
    EXPECT_EQ(Window<Form1>().Caption(), DecodeFileName(name));
    EXPECT_EQ(pc().Image(), QImage(path("first.png")).convertToFormat(QImage::Format_RGB32));
}

TEST_F(Drop, OfAFileThatFailsWarnsAsOpenWould)
{
    QString message;
    const auto dismiss = DismissMessage(&message);
    EXPECT_TRUE(drop(*files({"notes.bmp"}), Window<Form1>().Pc));
    expectRefused(message, "notes.bmp");
}

TEST_F(Drop, WithoutALocalFileIsRefusedQuietly)
{
    QMimeData text;
    text.setText(path("first.png"));
    QMimeData web;
    web.setUrls({QUrl("https://example.org/first.png")});
    const std::unique_ptr<QMimeData> first = files({"first.png"});
    struct Case {
        const char* what;
        const QMimeData& data;
        Qt::DropActions actions;
    } cases[] = {
        {"plain text naming a file", text, Qt::CopyAction},
        {"a web address", web, Qt::CopyAction},
        {"a file that may only be moved", *first, Qt::MoveAction},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(drop(c.data, Window<Form1>().Pc, c.actions)) << c.what;
        EXPECT_EQ(Window<Form1>().Caption(), "Image") << c.what;
        EXPECT_EQ(pc().Width(), 3000) << c.what;
    }
}

} // namespace
