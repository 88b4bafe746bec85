#include "frame/MDIForm1.h"

#include "core/filters/ColorFilters.h"
#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/image/Form1.h"

#include <QScrollBar>

// Each command reads its setting when it starts, then recolours the image
// window's picture (a fresh one if the window was closed) in one go; the
// canvas repaints once when it returns.
template <class Work> static void RecolourPicture(Work work)
{
    Window<Form1>().Pc->editImage(work);
}

void MDIForm1::mnuUndCol_Click()
{
    RecolourPicture([](QImage& image) { UndoColorsFilter(image); });
}

void MDIForm1::mnuRed_Click()
{
    const int s = CSize->value();
    RecolourPicture([s](QImage& image) { TintFilter(image, Channel::Red, s); });
}

void MDIForm1::mnuGreen_Click()
{
    const int s = CSize->value();
    RecolourPicture([s](QImage& image) { TintFilter(image, Channel::Green, s); });
}

void MDIForm1::mnuBlue_Click()
{
    const int s = CSize->value();
    RecolourPicture([s](QImage& image) { TintFilter(image, Channel::Blue, s); });
}

void MDIForm1::mnuRGB1_Click()
{
    // Keeps the dominant channel as it is: no strength.
    RecolourPicture([](QImage& image) { DominantFilter(image, 0, OtherChannels::GreyLevel); });
}

void MDIForm1::mnuRGB2_Click()
{
    const int s = CSize->value();
    RecolourPicture([s](QImage& image) { DominantFilter(image, s, OtherChannels::GreyLevel); });
}

void MDIForm1::mnuRGB3_Click()
{
    const int s = CSize->value();
    RecolourPicture([s](QImage& image) { DominantFilter(image, s, OtherChannels::Keep); });
}

void MDIForm1::mnutc_Click()
{
    RecolourPicture([](QImage& image) { ThreeColorFilter(image, PrimaryLevel::Own); });
}

void MDIForm1::mnutc2_Click()
{
    RecolourPicture([](QImage& image) { ThreeColorFilter(image, PrimaryLevel::Fixed128); });
}

void MDIForm1::mnuCol1_Click()
{
    const ColorValue primary = Pal1->BackColor();
    RecolourPicture([primary](QImage& image) { BlendFilter(image, primary); });
}
