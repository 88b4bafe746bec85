// The cursors of Open and Save as: the busy cursor (the program still answers)
// while the file is read or written off the window's thread, the wait cursor
// while the picture is being taken in, neither over a message box that tells
// of a failure, and none when the command has ended.

#include "files/FileDialogs.h"
#include "frame/MDIForm1.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTemporaryDir>
#include <optional>

namespace {

bool CursorUp(Qt::CursorShape shape)
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == shape;
}

bool WaitCursorUp()
{
    return CursorUp(Qt::WaitCursor);
}

// Notes whether the wait cursor was up when the canvas took a new size.
class ResizeWatch : public QObject
{
public:
    bool waited = false;
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            waited = waited || WaitCursorUp();
        return false;
    }
};

class WaitingCommands : public FreshProgram {};

TEST_F(WaitingCommands, ShowsDuringTheWorkAndNeverOutlivesIt)
{
    QTemporaryDir dir;
    const QString picture = dir.filePath("picture.bmp");
    ASSERT_TRUE(QImage(300, 250, QImage::Format_RGB32).save(picture));
    const QString damaged = dir.filePath("damaged.bmp");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("BM and then nothing a bitmap holds");
    file.close();
    const QString intoAFile = picture + "/picture.bmp"; // no folder can be made there

    struct Case {
        const char* what;
        void (MDIForm1::*command)();
        QString path;
        bool fails;
    };
    const Case cases[] = {
        {"Open of a picture", &MDIForm1::mnuOpen_Click, picture, false},
        {"Open of a damaged file", &MDIForm1::mnuOpen_Click, damaged, true},
        {"Save as where no file can be made", &MDIForm1::mnuSaveAs_Click, intoAFile, true},
    };
    bool warned = false, waitedOverMessage = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResizeWatch watch;
        Window<Form1>().Pc->installEventFilter(&watch);
        warned = waitedOverMessage = false;
        {
            const auto answer = AnswerFileDialog(c.path);
            std::optional<WhenModal<QMessageBox>> warning;
            if (c.fails)
                warning.emplace([&](QMessageBox* box) {
                    warned = true;
                    waitedOverMessage = QGuiApplication::overrideCursor() != nullptr;
                    box->close();
                });
            (Window<MDIForm1>().*c.command)();
            EXPECT_TRUE(CursorUp(Qt::BusyCursor));
            ASSERT_TRUE(WorkEnded());
        }
        EXPECT_EQ(warned, c.fails);
        EXPECT_FALSE(waitedOverMessage);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        if (!c.fails) {
            EXPECT_TRUE(watch.waited) << "no wait cursor while the picture was taken in";
        }
        TearDown();
        SetUp();
    }
}

} // namespace
