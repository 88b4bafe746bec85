#include "frame/MDIForm1.h"

#include "core/effects/Sea.h"
#include "core/effects/Sea2.h"
#include "core/effects/Stamp.h"
#include "core/files/ScratchFile.h"
#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/holders/Form6.h"
#include "windows/holders/Form7.h"
#include "windows/image/Form1.h"

#include <QMessageBox>
#include <QScrollBar>

// A stamp is centred by its own size, which is the sun's: both pictures are 100 x 100.
static void StampPicture(const Canvas& picture)
{
    Window<Form1>().Pc->editImage([&](QImage& image) { Stamp(image, picture.Image()); });
}

void MDIForm1::mnuSolnce_Click()
{
    StampPicture(*Window<Form6>().Pc1);
}

void MDIForm1::mnuCirlce_Click()
{
    StampPicture(*Window<Form6>().Pc2);
}

void MDIForm1::mnuSea_Click()
{
    const int s = CSize->value();
    Window<Form1>().Pc->editImage([s](QImage& image) { Sea(image, s); });
}

// Freezes the picture through the scratch file into Form7, then rebuilds the
// canvas from that copy. When the file cannot be written or read back the
// user is told and the picture stays as it is.
static void RunSea2(MDIForm1& frame, Sea2Mode mode)
{
    Canvas& pc = *Window<Form1>().Pc;
    QString error;
    const QImage copy = FreezeThroughScratchFile(pc.Image(), ScratchFolders(), &error);
    if (copy.isNull()) {
        QMessageBox::warning(&frame, "Tintora", error);
        return;
    }
    Canvas& frozen = *Window<Form7>().Pc;
    frozen.setPicture(copy);
    const int s = frame.CSize->value();
    pc.editImage([&](QImage& image) { Sea2(image, frozen.Image(), s, mode); });
}

void MDIForm1::mnuSea2_Click()
{
    RunSea2(*this, Sea2Mode::XY);
}

void MDIForm1::mnuSea2X_Click()
{
    RunSea2(*this, Sea2Mode::X);
}

void MDIForm1::mnuSea2Y_Click()
{
    RunSea2(*this, Sea2Mode::Y);
}

void MDIForm1::mnuUnSea2_Click()
{
    RunSea2(*this, Sea2Mode::Undo);
}
