#include "frame/MDIForm1.h"

#include "core/document/Document.h"
#include "core/files/Decoding.h"
#include "core/files/PictureFile.h"
#include "core/picture/BandPool.h"
#include "core/picture/Memory.h"
#include "frame/CopiedPicture.h"
#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/controls/EditReport.h"
#include "windows/controls/WaitCursor.h"
#include "windows/image/Form1.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QStatusBar>

void MDIForm1::buildClipboardKeys()
{
    // Actions of the frame itself, in no menu. A text box with the focus takes
    // the keys for its own text first.
    keyCopy = new QAction("Copy", this);
    keyCopy->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(keyCopy, &QAction::triggered, this, &MDIForm1::keyCopy_Press);
    keyPaste = new QAction("Paste", this);
    keyPaste->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    connect(keyPaste, &QAction::triggered, this, &MDIForm1::keyPaste_Press);
    addActions({keyCopy, keyPaste});
}

// A closed image window has no picture to copy, and no fresh one is brought up for it.
void MDIForm1::keyCopy_Press()
{
    if (RefusedWhileWorking())
        return;
    const Document* image = OpenImage();
    if (!image)
        return;
    auto* copied = WhileWaiting([&] { return new CopiedPicture(image->picture().Image(), Bands, Encoder); });
    m_copied = copied;
    QGuiApplication::clipboard()->setMimeData(copied);
}

// The clipboard's picture as the canvas holds it, as a file's is opened: opaque,
// white where it shows through.
static QImage opaque(QImage picture)
{
    const QSize size = picture.size();
    QString why;
    // An ARGB32 picture is made opaque in its own rows, which it may still share
    // with the clipboard.
    if ((picture.format() == QImage::Format_ARGB32 && !OwnPixels(picture)) ||
        !MakeOpaque(picture, &why))
        throw OutOfMemory("a picture of " + DescribePixels(size));
    return picture;
}

// The types of the clipboard's picture the picture load reads, the lossless first.
static const char* const PictureTypes[] = {
    "image/png", "image/bmp", "image/x-bmp", "image/x-MS-bmp", "image/jpeg", "image/gif",
    "image/vnd.microsoft.icon", "image/x-icon",
};

static QString pictureType(const QMimeData& data)
{
    for (const char* type : PictureTypes)
        if (data.hasFormat(type))
            return type;
    return {};
}

// As "Open", without a file: one step of the history, and the caption stays.
void MDIForm1::pasted(const EditResult& result)
{
    if (!ReportEdit(result, "Paste"))
        return;
    Window<Form1>().ZoomToCorner(ViewScale());
}

void MDIForm1::keyPaste_Press()
{
    if (RefusedWhileWorking())
        return;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    const QString type = data ? pictureType(*data) : QString();
    if (data && data == m_copied.data()) {
        // The picture this program copied comes back as it was, in pixels of
        // its own, as keyCopy_Press gives the clipboard.
        const QImage copied = m_copied->Picture();
        EditInWork(
            "Paste", copied.size(),
            [&pc = Image().picture(), &view = *Window<Form1>().Pc, copied, this](const QImage&) {
                const QImage opaqued = opaque(copied);
                QImage own = pc.NewImage(opaqued.size());
                CopyPixels(Bands, opaqued, own);
                FollowAllRows(Bands, view.CopiesOfNewPixels(), own, false); // as Open makes them
                return own;
            },
            [this](const EditResult& result) { pasted(result); });
        return;
    }
    if (!type.isEmpty()) {
        // Another program's picture, handed over only now as a file's bytes, is
        // decoded as Open decodes a file, with its bounds and checks, on Jobs.
        struct Decoded {
            QImage picture;
            QString why;
        };
        auto decoded = std::make_shared<Decoded>();
        runWork(
            WorkKind::Load, "Paste",
            [this, bytes = data->data(type), decoded,
             copies = IsLoaded<Form1>() ? Window<Form1>().Pc->CopiesOfNewPixels() : nullptr](Progress& progress) {
                decoded->picture = DecodePicture(bytes, Bands, &decoded->why, &progress, copies); // as Open
            },
            [this, decoded](bool cancelled) {
                const QImage picture = std::exchange(decoded->picture, {});
                if (cancelled)
                    statusBar()->showMessage("Paste was cancelled; the picture is as it was.", 5000);
                else if (picture.isNull())
                    QMessageBox::warning(this, "Paste", "Cannot paste the clipboard's picture: " + decoded->why);
                else
                    pasted(WhileWaiting([&] { return Image().picture().Replace("Paste", picture); }));
            });
        return;
    }
    if (data && data->hasImage()) {
        statusBar()->showMessage("The clipboard's picture is in a format this program does not read.", 5000);
        return;
    }
    const QString path = data ? FirstLocalFile(data) : QString();
    if (path.isEmpty())
        statusBar()->showMessage("The clipboard holds no picture and no file to open.", 5000);
    else
        OpenPicture(path);
}
