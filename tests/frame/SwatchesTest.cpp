// The swatches' tooltips give their colour after every change, by the colour
// picker tool as by the palette dialog.

#include "support/FreshProgram.h"
#include "windows/controls/Swatch.h"
#include "windows/dialogs/Form5.h"

#include <QCoreApplication>
#include <functional>

namespace {

// Changes the two colours in turn through the colour picker and the palette, and after each step
// compares both swatches' tooltips with the expected text. Each case pairs a function that does
// the picking with the two tooltips it should leave. The colours carry over from case to case, so
// the order of the table matters.
class Swatches : public FreshProgram {};

TEST_F(Swatches, ToolTipsGiveTheirColour)
{
    struct Case {
        const char* what;
        std::function<void()> pick;
        const char* primary;
        const char* secondary;
    };
    // A pixel of the picture for the colour picker, in twips.
    constexpr float X = 30 * 15, Y = 40 * 15;
    const auto picker = [X, Y](int button) {
        return [X, Y, button] {
            Window<MDIForm1>().ToolCommand_Click(5);
            pc().PSet(X, Y, RGB(18, 52, 200));
            Window<Form1>().Pc_MouseMove(button, 0, X, Y);
        };
    };
    const auto palette = [](int button, float x, float y) {
        return [button, x, y] { Window<Form5>().Picture1_MouseDown(button, 0, x, y); };
    };
    const Case cases[] = {
        {"at start", [] {}, "Primary colour: 0, 0, 0 (#000000)",
         "Secondary colour: 255, 255, 255 (#FFFFFF)"},
        {"the picker's left button", picker(1), "Primary colour: 18, 52, 200 (#1234C8)",
         "Secondary colour: 255, 255, 255 (#FFFFFF)"},
        {"the picker's right button", picker(2), "Primary colour: 18, 52, 200 (#1234C8)",
         "Secondary colour: 18, 52, 200 (#1234C8)"},
        {"the palette's top-left pixel", palette(1, 0, 0), "Primary colour: 255, 0, 0 (#FF0000)",
         "Secondary colour: 18, 52, 200 (#1234C8)"},
        {"the palette's seventh lower block", palette(2, 87 * 15, 220 * 15),
         "Primary colour: 255, 0, 0 (#FF0000)", "Secondary colour: 0, 0, 255 (#0000FF)"},
    };
    for (const Case& c : cases) {
        c.pick();
        QCoreApplication::processEvents();
        EXPECT_EQ(Window<MDIForm1>().Pal1->toolTip(), c.primary) << c.what;
        EXPECT_EQ(Window<MDIForm1>().Pal2->toolTip(), c.secondary) << c.what;
    }
}

} // namespace
