/*
 * Copies the colour under the pointer into one of the main window's two swatches. The canvas's
 * press and move signals lead to the two mouse handlers, which choose the swatch by button and
 * write to it at once. Ok and Escape therefore only close the dialog: there is no pending choice
 * to confirm or undo.
 */
#include "windows/dialogs/Form5.h"

#include "core/picture/Twips.h"
#include "core/tools/DrawingTools.h"
#include "windows/Forms.h"
#include "windows/MainFrame.h"
#include "windows/controls/Canvas.h"
#include "windows/controls/Controls.h"
#include "windows/controls/SystemColors.h"

#include <QPushButton>

Form5::Form5() : ChildWindow(3090, 3915)
{
    setCaption("Palette");
    setAccessibleName("Palette");

    // The window colour lies hidden under the palette picture.
    Picture1 = new Canvas(this, QImage(":/assets/palette.bmp"), SystemColor(QPalette::Base));
    Picture1->move(120 / TwipsPerPixel, 120 / TwipsPerPixel);
    Picture1->setAccessibleName("Palette picture");
    connect(Picture1, &Canvas::MouseDown, this, &Form5::Picture1_MouseDown);
    connect(Picture1, &Canvas::MouseMove, this, &Form5::Picture1_MouseMove);

    Command1 = new QPushButton("Ok", this);
    PlaceTwips(Command1, 1560, 3600, 1455, 255);
    connect(Command1, &QPushButton::clicked, this, &Form5::Command1_Click);
    OnEnter(this, Command1);
    OnEscape(this, [this] { Unload(); });
}

// A press picks without waiting for a move; a button value other than 1 or 2 changes neither
// swatch.
void Form5::Picture1_MouseDown(int button, int, float x, float y)
{
    // A press always lies on the picture.
    if (button == 1)
        Window<MainFrame>().Pal1->picture().setBackColor(Picture1->picture().Point(x, y));
    if (button == 2)
        Window<MainFrame>().Pal2->picture().setBackColor(Picture1->picture().Point(x, y));
}

// PickColor limits the position first: on a picture 3000 twips wide, x = 3200 reads at 2985 and x
// = -40 reads at 0.
void Form5::Picture1_MouseMove(int button, int, float x, float y)
{
    // A drag beyond the picture takes the nearest edge pixel.
    if (button == 1)
        Window<MainFrame>().Pal1->picture().setBackColor(PickColor(Picture1->picture(), x, y));
    if (button == 2)
        Window<MainFrame>().Pal2->picture().setBackColor(PickColor(Picture1->picture(), x, y));
}

void Form5::Command1_Click()
{
    Unload();
}
