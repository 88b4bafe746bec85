// The system clipboard on the keyboard: Ctrl+C copies the whole picture, Ctrl+V
// puts the clipboard's picture in its place as "Open" would, decoded as its file
// would be, or opens the first file named there; anything else is left alone
// with a word in the status bar.

#include "files/FileDialogs.h"

#include "core/files/PictureFile.h"
#include "frame/MDIForm1.h"
#include "support/BitmapBytes.h"
#include "support/FreshProgram.h"
#include "support/TestPictures.h"
#include "windows/dialogs/Form4.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <functional>

namespace {

class Clipboard : public FreshProgram
{
protected:
    void SetUp() override
    {
        FreshProgram::SetUp();
        QGuiApplication::clipboard()->clear();
        Window<MDIForm1>().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window<MDIForm1>()));
        ASSERT_TRUE(pc().Replace("Open", MixedPicture(83, 59, 3)));
    }
    static void press(QKeyCombination key)
    {
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget()
                                                     : QApplication::activeWindow();
        QTest::keyClick(focus, key.key(), key.keyboardModifiers());
    }
    static void copy() { press(Qt::CTRL | Qt::Key_C); }
    // Another program's picture is decoded off the window's thread.
    static void paste()
    {
        press(Qt::CTRL | Qt::Key_V);
        EXPECT_TRUE(WorkEnded());
    }
    static QString said() { return Window<MDIForm1>().statusBar()->currentMessage(); }
    // What another program offers: a picture's file bytes under their type.
    static void offer(const QString& type, const QByteArray& bytes)
    {
        auto* data = new QMimeData;
        data->setData(type, bytes);
        QGuiApplication::clipboard()->setMimeData(data);
    }
};

QByteArray pngBytes(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(picture.save(&buffer, "png"));
    return bytes;
}

TEST_F(Clipboard, CopyThenPasteGivesBackTheSamePicture)
{
    // A copy with its own pixels, to compare with once the picture has been replaced.
    const QImage copied = pc().Image().copy();
    copy();
    // A different picture in between, so that a paste that did nothing would fail the comparison.
    ASSERT_TRUE(pc().Replace("Open", Filled(10, 10, qRgb(1, 2, 3))));
    paste();
    EXPECT_EQ(FirstDifference(pc().Image(), copied), "");
    EXPECT_EQ(Window<Form1>().Caption(), "Image");
    EXPECT_TRUE(said().isEmpty());
}

// Another program asking for the copy gets it at once as a bitmap, whose
// pixels are the copy's own, and as PNG once that is made on its own thread:
// nothing is offered that Qt would encode on the window's thread when asked.
TEST_F(Clipboard, OtherProgramsGetTheCopyAsBitmapAtOnceAndAsPngOnceMade)
{
    const QImage copied = pc().Image().copy();
    copy();
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(data);
    EXPECT_TRUE(data->formats().contains("image/bmp"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return data->formats().contains("image/png"); }));
    EXPECT_EQ(data->formats(), QStringList({"image/png", "image/bmp"}));
    for (const char* type : {"image/bmp", "image/png"}) {
        QString why;
        const QImage offered = DecodePicture(data->data(type), Window<MDIForm1>().Bands, &why);
        EXPECT_EQ(FirstDifference(offered, copied), "") << type << ": " << why;
    }
}

// Another program's picture comes in as the same file would open: with
// transparency over white, at its own size, the caption kept.
TEST_F(Clipboard, PastesAPictureFromElsewhereAsItsFileWouldOpen)
{
    QImage picture = MixedPicture(40, 25, 5).convertToFormat(QImage::Format_ARGB32);
    picture.setPixel(0, 0, qRgba(200, 10, 10, 0));
    picture.setPixel(1, 0, qRgba(200, 10, 10, 128));
    picture.setPixel(2, 0, qRgba(0, 0, 0, 1));
    QTemporaryDir folder;
    const QString file = folder.filePath("picture.png");
    ASSERT_TRUE(picture.save(file));
    QString error;
    const QImage opened = LoadPicture(file, &error);
    ASSERT_FALSE(opened.isNull()) << error;

    offer("image/png", pngBytes(picture));
    paste();
    EXPECT_EQ(FirstDifference(pc().Image(), opened), "");
    EXPECT_EQ(Window<Form1>().Caption(), "Image");

    // Once more after the image window was closed: a fresh one takes the picture.
    Window<MDIForm1>().mnuEx_Click();
    Window<MDIForm1>().activateWindow();
    paste();
    ASSERT_TRUE(IsLoaded<Form1>());
    EXPECT_EQ(FirstDifference(pc().Image(), opened), "");
}

TEST_F(Clipboard, FileNamesOpenTheFirstLocalFileAsADropWould)
{
    QTemporaryDir folder;
    const QString first = folder.filePath("first.png");
    const QString second = folder.filePath("second.png");
    ASSERT_TRUE(MixedPicture(30, 20, 7).save(first));
    ASSERT_TRUE(MixedPicture(20, 30, 8).save(second));
    // The clipboard takes ownership of the QMimeData, so nothing deletes it here.
    auto* names = new QMimeData;
    // The web address comes first and has to be passed over. The two files differ in size, 30 by
    // 20 and 20 by 30, so opening the wrong one would show.
    names->setUrls({QUrl("https://example.org/a.png"), QUrl::fromLocalFile(first),
                    QUrl::fromLocalFile(second)});
    QGuiApplication::clipboard()->setMimeData(names);
    paste();
    EXPECT_EQ(Window<Form1>().Caption(), first);
    EXPECT_EQ(FirstDifference(pc().Image(), MixedPicture(30, 20, 7)), "");
}

TEST_F(Clipboard, NeitherPictureNorFileChangesNothingAndSaysSo)
{
    const QImage before = pc().Image().copy();
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"an empty clipboard", [] { QGuiApplication::clipboard()->clear(); }},
        {"a picture of no type the picture load reads",
         [] { QGuiApplication::clipboard()->setImage(Filled(7, 9, qRgb(10, 200, 30))); }},
        {"text", [] { QGuiApplication::clipboard()->setText("/not/a/file.png"); }},
        {"a web address",
         [] {
             auto* names = new QMimeData;
             names->setUrls({QUrl("https://example.org/a.png")});
             QGuiApplication::clipboard()->setMimeData(names);
         }},
    };
    for (const auto& [what, fill] : cases) {
        Window<MDIForm1>().statusBar()->clearMessage();
        fill();
        paste();
        EXPECT_EQ(FirstDifference(pc().Image(), before), "") << what;
        EXPECT_EQ(Window<Form1>().Caption(), "Image") << what;
        EXPECT_FALSE(said().isEmpty()) << what;
    }
}

TEST_F(Clipboard, UndoAfterPasteBringsThePictureBack)
{
    const QImage before = pc().Image().copy();
    offer("image/png", pngBytes(Filled(7, 9, qRgb(10, 200, 30))));
    paste();
    ASSERT_EQ(pc().size(), QSize(7, 9));
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(FirstDifference(pc().Image(), before), "");
}

// The headers of a 24-bit bitmap of that size, and pixel bytes of it.
QByteArray bitmapClaiming(qint32 width, qint32 height, int pixelBytes)
{
    return BitmapHeaders(width, height, 24) + QByteArray(pixelBytes, '\x40');
}

// Another program's picture gets past none of Open's checks: what Open says of
// the same bytes in a file, Paste says of them, and nothing changes.
TEST_F(Clipboard, APictureOpenRefusesIsRefusedWithOpensWords)
{
    QByteArray damagedPng = pngBytes(MixedPicture(40, 25, 5));
    damagedPng[damagedPng.size() / 2] = char(damagedPng[damagedPng.size() / 2] ^ 0x55);
    const struct {
        const char* what;
        const char* type;
        QByteArray bytes;
    } cases[] = {
        {"larger than Open takes", "image/bmp", bitmapClaiming(60000, 4000, 1000)},
        {"claiming more pixels than it holds", "image/bmp", bitmapClaiming(16384, 16384, 1000)},
        {"damaged", "image/png", damagedPng},
    };
    const QImage before = pc().Image().copy();
    QTemporaryDir folder;
    for (const auto& c : cases) {
        const QString file = folder.filePath("picture");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.bytes);
        out.close();
        QString opening;
        ASSERT_TRUE(LoadPicture(file, &opening).isNull()) << c.what;
        const QString prefix = QString("Cannot open \"%1\": ").arg(file);
        ASSERT_TRUE(opening.startsWith(prefix)) << opening;

        offer(c.type, c.bytes);
        Window<MDIForm1>().activateWindow(); // back from the last message box
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window<MDIForm1>()));
        QString message;
        {
            const auto dismiss = DismissMessage(&message);
            paste();
        }
        EXPECT_EQ(message, "Cannot paste the clipboard's picture: " + opening.mid(prefix.size())) << c.what;
        EXPECT_EQ(FirstDifference(pc().Image(), before), "") << c.what;
        EXPECT_EQ(Window<Form1>().Caption(), "Image") << c.what;
    }
}

// A text box with the focus keeps the keys for its own text.
TEST_F(Clipboard, TheTextBoxCopiesAndPastesItsText)
{
    const QImage before = pc().Image().copy();
    // A picture is put there first, so "Sky" below can only come from the copy, and a paste taken
    // by the main window would change the image.
    QGuiApplication::clipboard()->setImage(Filled(7, 9, qRgb(10, 200, 30)));
    Form4& text = Window<Form4>();
    text.Text1->setFocus();
    text.Text1->setText("Sky");
    text.Text1->selectAll();
    copy();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Sky");
    // Drops the selection and puts the cursor at the end; pasting over the selected text would
    // give "Sky", not "SkySky".
    text.Text1->end(false);
    paste();
    EXPECT_EQ(text.Text1->text(), "SkySky");
    EXPECT_EQ(FirstDifference(pc().Image(), before), "");
}

} // namespace
