#include "frame/MDIForm1.h"

#include "core/document/Document.h"
#include "core/files/PictureFile.h"
#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/controls/EditReport.h"
#include "windows/controls/WaitCursor.h"
#include "windows/image/Form1.h"

#include <QMessageBox>

static const char* const PictureFilter =
    "All picture file|*.bmp;*.jpg;*.gif;*.ico;*.wma;*.pdf|(*.bmp)|*.bmp|(*.jpg)|*.jpg|(*.gif)|*.gif|"
    "(*.ico)|*.ico";

void MDIForm1::mnuOpen_Click()
{
    CommonDialog1.DialogTitle = "Open picture";
    CommonDialog1.Filter = PictureFilter;
    CommonDialog1.ShowOpen();
    const QString path = CommonDialog1.FileName;
    if (!path.isEmpty())
        OpenPicture(path);
}

void MDIForm1::OpenPicture(const QString& path)
{
    // Loaded before anything changes, so a failure leaves the image as it was.
    QString error;
    const QImage picture = WhileWaiting([&] { return LoadPicture(path, Bands, &error); });
    if (picture.isNull()) {
        QMessageBox::warning(this, "Open picture", error);
        return;
    }
    Document& image = Image();
    if (!ReportEdit(WhileWaiting([&] { return image.picture().Replace("Open", picture); }), "Open picture"))
        return;
    image.setName(path);
    Form1& window = Window<Form1>();
    WhileWaiting([&] { window.Pc->MakeReducedCopies(); });
    window.ZoomToCorner(ViewScale());
}

void MDIForm1::mnuSaveAs_Click()
{
    CommonDialog1.DialogTitle = "Save picture";
    CommonDialog1.FileName = Image().name();
    CommonDialog1.Filter = PictureFilter;
    CommonDialog1.ShowSave();
    const QString path = CommonDialog1.FileName;
    if (path.isEmpty())
        return;
    Document& image = Image();
    QString error;
    if (!WhileWaiting([&] { return SavePicture(image.picture().Image(), path, Bands, &error); })) {
        QMessageBox::warning(this, "Save picture", error);
        return;
    }
    image.setName(path);
}
