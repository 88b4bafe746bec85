#include "frame/MDIForm1.h"

#include "core/commands/FilterCommands.h"
#include "core/document/Document.h"
#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/controls/EditReport.h"
#include "windows/controls/WaitCursor.h"
#include "windows/holders/Form6.h"
#include "windows/holders/Form7.h"

#include <QMenuBar>
#include <QScrollBar>

namespace {

// Each command's item and handler; captions, submenus and order come from the
// commands' own table.
struct Item {
    FilterCommand command;
    // A pointer to the frame's member, not to an action: the table is a constant, while the
    // actions exist only once a frame has built its menu.
    QAction* MDIForm1::*action;
    void (MDIForm1::*handler)();
};
constexpr Item Items[] = {
    {FilterCommand::UndoColors, &MDIForm1::mnuUndCol, &MDIForm1::mnuUndCol_Click},
    {FilterCommand::Red, &MDIForm1::mnuRed, &MDIForm1::mnuRed_Click},
    {FilterCommand::Green, &MDIForm1::mnuGreen, &MDIForm1::mnuGreen_Click},
    {FilterCommand::Blue, &MDIForm1::mnuBlue, &MDIForm1::mnuBlue_Click},
    {FilterCommand::RGB1, &MDIForm1::mnuRGB1, &MDIForm1::mnuRGB1_Click},
    {FilterCommand::RGB2, &MDIForm1::mnuRGB2, &MDIForm1::mnuRGB2_Click},
    {FilterCommand::RGB3, &MDIForm1::mnuRGB3, &MDIForm1::mnuRGB3_Click},
    {FilterCommand::ThreeColor1, &MDIForm1::mnutc, &MDIForm1::mnutc_Click},
    {FilterCommand::ThreeColor2, &MDIForm1::mnutc2, &MDIForm1::mnutc2_Click},
    {FilterCommand::Color, &MDIForm1::mnuCol1, &MDIForm1::mnuCol1_Click},
    {FilterCommand::Sun, &MDIForm1::mnuSolnce, &MDIForm1::mnuSolnce_Click},
    {FilterCommand::Disc, &MDIForm1::mnuCirlce, &MDIForm1::mnuCirlce_Click},
    {FilterCommand::Sea, &MDIForm1::mnuSea, &MDIForm1::mnuSea_Click},
    {FilterCommand::Sea2XY, &MDIForm1::mnuSea2, &MDIForm1::mnuSea2_Click},
    {FilterCommand::Sea2X, &MDIForm1::mnuSea2X, &MDIForm1::mnuSea2X_Click},
    {FilterCommand::Sea2Y, &MDIForm1::mnuSea2Y, &MDIForm1::mnuSea2Y_Click},
    {FilterCommand::UnSea2, &MDIForm1::mnuUnSea2, &MDIForm1::mnuUnSea2_Click},
};

// FilterItem uses the command's number as an index into Items, so a row out of place would give it
// another command's action. The check stops the build instead.
static_assert(InCommandOrder(Items), "every Filter-menu command has one item, in the order of FilterCommand");

} // namespace

void MDIForm1::buildFilterMenu(QMenuBar* bar)
{
    mnuFilter = bar->addMenu("&Filter");
    // The null entry holds the place of FilterSubmenu::None, so that the number of each other
    // submenu finds its own member. It must not be followed, and the test for None below sees to
    // that.
    QMenu* MDIForm1::*const submenus[] = {nullptr, &MDIForm1::mnuRainbow, &MDIForm1::mnuObjects,
                                          &MDIForm1::mnuDetals}; // by FilterSubmenu
    for (const Item& item : Items) {
        const FilterCommandRow& row = FilterRow(item.command);
        QMenu* menu = mnuFilter;
        if (row.submenu != FilterSubmenu::None) {
            // A reference to the frame's own member: the first command of a submenu creates it, at
            // that point of the Filter menu, and later commands of the same submenu find it there.
            // This relies on the member being null before the first of them.
            QMenu*& submenu = this->*submenus[int(row.submenu)];
            if (!submenu)
                submenu = mnuFilter->addMenu(SubmenuCaption(row.submenu));
            menu = submenu;
        }
        QAction* action = menu->addAction(row.caption);
        connect(action, &QAction::triggered, this, item.handler);
        this->*item.action = action;
    }
}

QAction* MDIForm1::FilterItem(FilterCommand command) const
{
    // Of use only after buildFilterMenu, which fills the members this reads.
    return this->*Items[int(command)].action;
}

// Each command reads what it needs when it starts, then rewrites the image
// window's picture (a fresh one if the window was closed) in one go: on a
// large picture on Jobs, while the window shows the picture as it was, which
// takes the new one when it is done ("Undo colors" too, into new pixels there). A command that cannot have its memory
// says so and leaves the picture as it was.
void MDIForm1::RunFilter(FilterCommand command)
{
    if (RefusedWhileWorking())
        return;
    const unsigned needs = FilterRow(command).needs;
    FilterSettings settings{.pool = Bands};
    if (needs & NeedsStrength)
        settings.strength = Settings.size();
    if (needs & NeedsPrimary)
        settings.primary = Settings.color(DrawingSettings::Primary);
    if (needs & NeedsStampPictures) {
        Form6& stamps = Window<Form6>();
        settings.sun = &stamps.Pc1->picture().Image();
        settings.disc = &stamps.Pc2->picture().Image();
    }
    if (needs & NeedsFrozenCopy) {
        settings.frozenCopy = &Window<Form7>().Pc;
        settings.scratch = &Scratch;
        settings.scratchFolders = ScratchFolders;
    }
    Picture& pc = Image().picture();
    const bool aside = longWork(pc.size());
    auto run = std::make_shared<FilterRun>(pc, command, settings, aside);
    if (!run->MakesNewPixels() || !aside) {
        ReportEdit(WhileWaiting([&] {
                       run->Work();
                       return run->Finish();
                   }),
                   "Tintora");
        return;
    }
    runWork(
        WorkKind::Command, FilterRow(command).caption, [run](Progress&) { run->Work(); },
        [run](bool) { ReportEdit(WhileWaiting([&] { return run->Finish(); }), "Tintora"); });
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
