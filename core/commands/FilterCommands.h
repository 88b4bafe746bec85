#pragma once
// The commands of the Filter menu, each described once, in menu order: its
// caption and submenu, what it reads besides the picture, whether it is its
// own inverse, and its kernel. The menu, the batch mode, the tests and the
// benchmarks all read this one table. Each command runs through the picture's
// one edit path, so that a command that cannot have its memory leaves the
// picture as it was, and each is one step of the history, named by its caption.

#include "core/picture/ColorValue.h"
#include "core/picture/Picture.h"

#include <QImage>
#include <QStringList>
#include <QStringView>
#include <cstddef>
#include <memory>
#include <optional>
#include <span>

class BandPool;
class FrozenCopy;
class FrozenPicture;
class ScratchWriter;

enum class FilterCommand {
    UndoColors, Red, Green, Blue, RGB1, RGB2, RGB3, ThreeColor1, ThreeColor2,
    Color, Sun, Disc, Sea, Sea2XY, Sea2X, Sea2Y, UnSea2,
    Count // not a command: how many there are
};
constexpr int FilterCommandCount = int(FilterCommand::Count);

// Where an item sits: on the Filter menu itself or in one of its submenus.
enum class FilterSubmenu { None, Rainbov, Objects, Detals };
const char* SubmenuCaption(FilterSubmenu submenu); // "Rainbov", "Objects", "Detals"

// What a command reads besides the picture.
enum FilterNeeds : unsigned {
    NeedsNothing = 0,
    NeedsStrength = 1,      // the size bar's value
    NeedsPrimary = 2,       // the primary colour
    NeedsStampPictures = 4, // the two stamp pictures
    NeedsFrozenCopy = 8,    // a frozen copy of the picture, in a holder and the scratch file
};

// What the commands use, handed over by whoever runs them.
struct FilterSettings {
    BandPool& pool;         // the threads that work on large pictures
    int strength = 5;       // the size bar's value, 1 to 200
    ColorValue primary = 0; // the primary colour
    // The stamp pictures; the built-in ones where none is given.
    const QImage* sun = nullptr;
    const QImage* disc = nullptr;
    // Where the frozen copy goes: a holder, and the scratch file "Temp.bmp",
    // written by scratch in the first of scratchFolders where that works; where
    // it can be made in none, the command says so and does not run.
    // Neither where null.
    FrozenCopy* frozenCopy = nullptr;
    ScratchWriter* scratch = nullptr;
    QStringList scratchFolders = {};
};

// Whether a table keyed by command, such as the one below, the menu's items or
// the tests' walks, holds every command once, in the order of FilterCommand.
template <class Row, size_t N> constexpr bool InCommandOrder(const Row (&rows)[N])
{
    if (N != size_t(FilterCommandCount))
        return false;
    for (int i = 0; i < FilterCommandCount; ++i)
        if (rows[i].command != FilterCommand(i))
            return false;
    return true;
}

struct FilterCommandRow {
    FilterCommand command;
    const char* caption;
    FilterSubmenu submenu;
    unsigned needs; // FilterNeeds
    // Run twice, it gives the picture back: its step in the history keeps no
    // pixels, and Undo runs it again.
    bool ownInverse;
    // Each pixel becomes what its own colour alone makes of it, so the kernel
    // may write into from itself: where no history keeps the old pixels (a
    // batch run), the command runs in place and makes no second picture.
    bool perPixel;
    // A command on the whole picture writes every pixel of to, a new picture of
    // from's size; one that is its own inverse gets from itself as to.
    void (*remake)(const FilterSettings& settings, const QImage& from, QImage& to);
    // A stamp instead brightens the middle of the picture with this picture.
    const QImage& (*stamp)(const FilterSettings& settings);
};

// Every command, in menu order, which is also the order of FilterCommand.
std::span<const FilterCommandRow> FilterCommandRows();
const FilterCommandRow& FilterRow(FilterCommand command);
// The command whose menu caption this is.
std::optional<FilterCommand> FilterCommandNamed(QStringView caption);

EditResult RunFilterCommand(Picture& picture, FilterCommand command, const FilterSettings& settings);

// A command in the three parts a window runs it in, so that its work can go to
// another thread while the picture is shown: made on the picture's thread;
// Work on any thread, while nothing else changes the picture, nor, unless it
// MakesNewPixels, reads its pixels (a command that is its own inverse rewrites
// them in place, unless shown says the picture is shown meanwhile); then
// Finish on the picture's thread. The three in a row are RunFilterCommand:
// the same pixels, the same step, shown or not.
class FilterRun
{
public:
    FilterRun(Picture& picture, FilterCommand command, const FilterSettings& settings, bool shown = false);
    FilterRun(const FilterRun&) = delete;
    FilterRun& operator=(const FilterRun&) = delete;

    // Whether Work makes new pixels and the view's reduced copies of them,
    // leaving the picture's as they are: then the picture may be shown meanwhile.
    bool MakesNewPixels() const { return m_way == Way::Remake || m_way == Way::OwnInverseAside; }
    void Work();
    EditResult Finish();

private:
    // The picture as it was, into a new picture of its size.
    QImage remakeWhole(const QImage& before) const;

    // What Undo and Redo apply again, of a command that is its own inverse.
    OwnInverse again() const;

    // OwnInverseAside: its own inverse, into new pixels while the picture shows.
    enum class Way { Stamp, OwnInverse, OwnInverseAside, InPlace, Remake };
    Picture& m_picture;
    const FilterCommandRow& m_row;
    const FilterSettings m_settings;
    Way m_way;
    EditResult m_result;        // what making ready or the work found
    QImage* m_pixels = nullptr; // the picture's own, to rewrite in place
    QImage m_before;            // the picture as it was, while the work reads it
    std::shared_ptr<FrozenPicture> m_frozen; // the picture as it was, for the holder and the scratch file
    QImage m_after;             // the result
};
