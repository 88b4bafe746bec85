/*
 * Applies the current tool once for each mouse move with a button held. Pc_MouseDown must come
 * first, since it opens the stroke and sets the current point that the pencil and box tools draw
 * from. The move handler then orders the two swatches by button, and RunTool passes on their
 * colours.
 */
#include "windows/image/Form1.h"

#include "windows/Forms.h"
#include "windows/MainFrame.h"
#include "windows/controls/Canvas.h"
#include "core/tools/DrawingTools.h"

#include <QScrollBar>
#include <QTime>

// own is the swatch of the button held (Pal1 for left, Pal2 for right), other
// the opposite one; the eraser paints in the other colour.
static void RunTool(Form1& form, Picture& own, Picture& other, float x, float y, RandomGenerator& random)
{
    Picture& pc = form.Pc->picture();
    // Compared as a double, so a label text of 2.5, or one that is no number and reads as 0, runs
    // no tool.
    const double tool = form.ToolNumber();
    if (tool == 1)
        PencilTool(pc, x, y, own.BackColor());
    if (tool == 2)
        BrushTool(pc, x, y, own.BackColor(), Window<MainFrame>().CSize->value());
    if (tool == 3)
        BoxTool(pc, x, y, own.BackColor(), false);
    if (tool == 4)
        BoxTool(pc, x, y, own.BackColor(), true);
    if (tool == 5)
        own.setBackColor(PickColor(pc, x, y));
    if (tool == 6)
        EraserTool(pc, x, y, other.BackColor(), Window<MainFrame>().CSize->value());
    if (tool == 7)
        SprayTool(pc, x, y, own.BackColor(), Window<MainFrame>().CSize->value(), random);
}

void Form1::Pc_MouseMove(int button, int, float x, float y)
{
    // Each move seeds a new generator with the seconds since midnight, 43200.5 at half a second
    // past noon; only the spray uses it.
    RandomGenerator random;
    random.Randomize(float(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f);
    MainFrame& main = Window<MainFrame>();
    if (button == 1)
        RunTool(*this, main.Pal1->picture(), main.Pal2->picture(), x, y, random);
    if (button == 2)
        RunTool(*this, main.Pal2->picture(), main.Pal1->picture(), x, y, random);
}
