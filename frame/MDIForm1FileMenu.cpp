#include "frame/MDIForm1.h"

#include "core/document/Document.h"
#include "core/files/PictureFile.h"
#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/controls/EditReport.h"
#include "windows/controls/WaitCursor.h"
#include "windows/image/Form1.h"

#include <QMessageBox>
#include <QStatusBar>
#include <utility>

static const char* const PictureFilter =
    "All picture file|*.bmp;*.jpg;*.gif;*.ico;*.wma;*.pdf|(*.bmp)|*.bmp|(*.jpg)|*.jpg|(*.gif)|*.gif|"
    "(*.ico)|*.ico";

void MDIForm1::mnuOpen_Click()
{
    if (RefusedWhileWorking())
        return;
    CommonDialog1.DialogTitle = "Open picture";
    CommonDialog1.Filter = PictureFilter;
    CommonDialog1.ShowOpen();
    const QString path = CommonDialog1.FileName;
    if (!path.isEmpty())
        OpenPicture(path);
}

// The file is read on Jobs while the window answers; only once the picture is
// whole does anything change, so a failure or Cancel leaves the image as it was.
void MDIForm1::OpenPicture(const QString& path)
{
    if (RefusedWhileWorking())
        return;
    struct Loaded {
        QImage picture;
        QString error;
    };
    auto loaded = std::make_shared<Loaded>();
    // The view's reduced copies are made there too, while the rows are decoded,
    // and taken with the pixels (a fresh image window makes them as it needs them).
    PixelsFollower* copies = IsLoaded<Form1>() ? Window<Form1>().Pc->CopiesOfNewPixels() : nullptr;
    runWork(
        WorkKind::Load, "Open",
        [this, path, loaded, copies](Progress& progress) {
            loaded->picture = LoadPicture(path, Bands, &loaded->error, &progress, copies);
        },
        [this, path, loaded](bool cancelled) {
            const QImage picture = std::exchange(loaded->picture, {});
            if (cancelled) {
                statusBar()->showMessage("Open was cancelled; the picture is as it was.", 5000);
                return;
            }
            if (picture.isNull()) {
                QMessageBox::warning(this, "Open picture", loaded->error);
                return;
            }
            Document& image = Image();
            if (!ReportEdit(WhileWaiting([&] { return image.picture().Replace("Open", picture); }), "Open picture"))
                return;
            image.setName(path);
            Window<Form1>().ZoomToCorner(ViewScale());
        });
}

// The file is written on Jobs while the window answers; Cancel leaves the old
// file as it was, and nothing beside it.
void MDIForm1::mnuSaveAs_Click()
{
    if (RefusedWhileWorking())
        return;
    CommonDialog1.DialogTitle = "Save picture";
    CommonDialog1.FileName = Image().name();
    CommonDialog1.Filter = PictureFilter;
    CommonDialog1.ShowSave();
    const QString path = CommonDialog1.FileName;
    if (path.isEmpty())
        return;
    struct Saved {
        bool done = false;
        QString error;
    };
    auto saved = std::make_shared<Saved>();
    runWork(
        WorkKind::Save, "Save as...",
        [this, picture = Image().picture().Image(), path, saved](Progress& progress) {
            saved->done = SavePicture(picture, path, Bands, &saved->error, &progress);
        },
        [this, path, saved](bool cancelled) {
            if (saved->done) {
                Image().setName(path);
                return;
            }
            // Exit waited for the save; without it, ending would lose the picture.
            const QString stays =
                std::exchange(m_exitWhenDone, false) ? "Tintora stays open: the picture is not saved." : "";
            if (cancelled) {
                statusBar()->showMessage(("Save as... was cancelled; the file is as it was. " + stays).trimmed(),
                                         stays.isEmpty() ? 5000 : 0);
                return;
            }
            QMessageBox::warning(this, "Save picture", saved->error);
            if (!stays.isEmpty())
                statusBar()->showMessage(stays);
        });
}
