#include "frame/MDIForm1.h"

#include "core/commands/FilterCommands.h"
#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/controls/EditFailure.h"
#include "windows/controls/WaitCursor.h"
#include "windows/holders/Form6.h"
#include "windows/holders/Form7.h"
#include "windows/image/Form1.h"

#include <QScrollBar>

// Each command reads its settings when it starts, then rewrites the image
// window's picture (a fresh one if the window was closed) in one go; the
// canvas repaints once when it returns. A command that cannot have its memory
// says so and leaves the picture as it was.
void MDIForm1::RunFilter(FilterCommand command)
{
    FilterSettings settings;
    settings.strength = CSize->value();
    settings.primary = Pal1->picture().BackColor();
    if (command == FilterCommand::Sun || command == FilterCommand::Disc) {
        Form6& stamps = Window<Form6>();
        settings.sun = &stamps.Pc1->picture().Image();
        settings.disc = &stamps.Pc2->picture().Image();
    }
    if (command == FilterCommand::Sea2XY || command == FilterCommand::Sea2X ||
        command == FilterCommand::Sea2Y || command == FilterCommand::UnSea2)
        settings.frozenCopy = &Window<Form7>().Pc->picture();
    Picture& pc = Window<Form1>().Pc->picture();
    EditDone(WhileWaiting([&] { return RunFilterCommand(pc, command, settings); }), "Tintora");
}

void MDIForm1::mnuUndCol_Click() { RunFilter(FilterCommand::UndoColors); }
void MDIForm1::mnuRed_Click() { RunFilter(FilterCommand::Red); }
void MDIForm1::mnuGreen_Click() { RunFilter(FilterCommand::Green); }
void MDIForm1::mnuBlue_Click() { RunFilter(FilterCommand::Blue); }
void MDIForm1::mnuRGB1_Click() { RunFilter(FilterCommand::RGB1); }
void MDIForm1::mnuRGB2_Click() { RunFilter(FilterCommand::RGB2); }
void MDIForm1::mnuRGB3_Click() { RunFilter(FilterCommand::RGB3); }
void MDIForm1::mnutc_Click() { RunFilter(FilterCommand::ThreeColor1); }
void MDIForm1::mnutc2_Click() { RunFilter(FilterCommand::ThreeColor2); }
void MDIForm1::mnuCol1_Click() { RunFilter(FilterCommand::Color); }
void MDIForm1::mnuSolnce_Click() { RunFilter(FilterCommand::Sun); }
void MDIForm1::mnuCirlce_Click() { RunFilter(FilterCommand::Disc); }
void MDIForm1::mnuSea_Click() { RunFilter(FilterCommand::Sea); }
void MDIForm1::mnuSea2_Click() { RunFilter(FilterCommand::Sea2XY); }
void MDIForm1::mnuSea2X_Click() { RunFilter(FilterCommand::Sea2X); }
void MDIForm1::mnuSea2Y_Click() { RunFilter(FilterCommand::Sea2Y); }
void MDIForm1::mnuUnSea2_Click() { RunFilter(FilterCommand::UnSea2); }
