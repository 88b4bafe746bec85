#pragma once
// The mouse tools, each described once, in the order of their numbers: its
// number (the image window's ToolNumber, its toolbox button and its digit key),
// its name, its button picture, the pointer over the picture while it is the
// tool, the swatch it paints with, and what it does on a move. The toolbox, the
// keys, the status line, the help, the icon generator and the tests all read
// this one table; a tool missing from it, or from a table keyed by it, does not
// build.

#include "core/picture/ColorValue.h"
#include "core/tools/DrawingTools.h"

#include <QString>
#include <QtCore/qnamespace.h>
#include <cstddef>
#include <iterator>
#include <optional>

class Picture;

// One move of the mouse with exactly the left or the right button held, as a
// tool sees it: the position in twips, the colour the tool paints with for that
// button, the brush size 1 to 200 and the move's random draws.
struct ToolMove {
    float x, y;
    ColorValue color;
    int size;
    RandomGenerator& random;
};

// Which swatch a tool paints with: the one of the button held (the primary
// colour for the left button), or the other one.
enum class ToolColor { Held, Other };

// The pointer over the picture: a cross where picture is null, else that
// picture (a file of the assets folder) with its hot spot at hotX, hotY.
struct ToolCursor {
    const char* picture;
    int hotX, hotY;
};

struct ToolRow {
    int number;         // 1, 2, ...: ToolNumber
    const char* name;   // its toolbox button's and its strokes' in the history
    const char* icon;   // its 16 x 16 button picture, a file of the assets folder
    ToolCursor cursor;
    Qt::Key key;        // the digit of its number
    ToolColor color;
    // Draws what the move asks for on pc; a tool that picks instead gives the
    // colour it took, for the swatch of the button held.
    std::optional<ColorValue> (*move)(Picture& pc, const ToolMove& move);
};

inline constexpr ToolRow ToolRows[] = {
    {1, "Pencil", "icons/tool1.png", {}, Qt::Key_1, ToolColor::Held,
     [](Picture& pc, const ToolMove& m) -> std::optional<ColorValue> {
         PencilTool(pc, m.x, m.y, m.color);
         return {};
     }},
    {2, "Brush", "icons/tool2.png", {}, Qt::Key_2, ToolColor::Held,
     [](Picture& pc, const ToolMove& m) -> std::optional<ColorValue> {
         BrushTool(pc, m.x, m.y, m.color, m.size);
         return {};
     }},
    {3, "Box chain", "icons/tool3.png", {}, Qt::Key_3, ToolColor::Held,
     [](Picture& pc, const ToolMove& m) -> std::optional<ColorValue> {
         BoxTool(pc, m.x, m.y, m.color, false);
         return {};
     }},
    {4, "Filled box chain", "icons/tool4.png", {}, Qt::Key_4, ToolColor::Held,
     [](Picture& pc, const ToolMove& m) -> std::optional<ColorValue> {
         BoxTool(pc, m.x, m.y, m.color, true);
         return {};
     }},
    // The dropper's tip, at the lower left of its picture, picks.
    {5, "Colour picker", "icons/tool5.png", {"icons/picker-cursor.png", 1, 22}, Qt::Key_5,
     ToolColor::Held,
     [](Picture& pc, const ToolMove& m) -> std::optional<ColorValue> { return PickColor(pc, m.x, m.y); }},
    // With the default swatches the eraser paints white with the left button.
    {6, "Eraser", "icons/tool6.png", {}, Qt::Key_6, ToolColor::Other,
     [](Picture& pc, const ToolMove& m) -> std::optional<ColorValue> {
         EraserTool(pc, m.x, m.y, m.color, m.size);
         return {};
     }},
    {7, "Spray", "icons/tool7.png", {}, Qt::Key_7, ToolColor::Held,
     [](Picture& pc, const ToolMove& m) -> std::optional<ColorValue> {
         SprayTool(pc, m.x, m.y, m.color, m.size, m.random);
         return {};
     }},
};
inline constexpr int ToolCount = int(std::size(ToolRows));

// A tool out of its order, without a name or picture, or whose key is not the
// digit of its number does not build. (Whether its move is null is no constant
// where GCC instruments the code for UndefinedBehaviorSanitizer, as CI does.)
constexpr bool ToolsWellFormed()
{
    for (int i = 0; i < ToolCount; ++i) {
        const ToolRow& row = ToolRows[i];
        if (row.number != i + 1 || row.number > 9 || row.key != Qt::Key(Qt::Key_0 + row.number) ||
            !row.name || !row.icon)
            return false;
    }
    return true;
}
static_assert(ToolsWellFormed(), "every tool has one row, numbered in order, its key its digit");

// Whether a table keyed by tool number, such as the one above, the toolbox's
// buttons or the icon generator's pictures, holds every tool once, in the order
// of their numbers.
template <class Row, size_t N> constexpr bool InToolOrder(const Row (&rows)[N])
{
    if (N != size_t(ToolCount))
        return false;
    for (int i = 0; i < ToolCount; ++i)
        if (rows[i].number != i + 1)
            return false;
    return true;
}

// The tool a ToolNumber selects: the number compared with 1, 2, ... in turn;
// null for any other.
constexpr const ToolRow* ToolNumbered(double number)
{
    for (const ToolRow& row : ToolRows)
        if (number == row.number)
            return &row;
    return nullptr;
}

// The name of the tool the number selects; empty for none.
QString ToolName(double number);
// The name of most letters, which a field showing any name must hold.
const char* LongestToolName();
