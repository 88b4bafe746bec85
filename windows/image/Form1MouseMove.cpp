#include "windows/image/Form1.h"

#include "core/tools/ToolTable.h"
#include "windows/Forms.h"
#include "windows/MainFrame.h"
#include "windows/controls/Canvas.h"

#include <QScrollBar>
#include <QTime>

// held is the swatch of the button held (Pal1 for left, Pal2 for right), other
// the opposite one.
static void RunTool(Form1& form, Picture& held, Picture& other, float x, float y, RandomGenerator& random)
{
    const ToolRow* tool = ToolNumbered(form.ToolNumber());
    if (!tool)
        return;
    const ColorValue color = (tool->color == ToolColor::Held ? held : other).BackColor();
    if (const std::optional<ColorValue> picked =
            tool->move(form.Pc->picture(), {x, y, color, Window<MainFrame>().CSize->value(), random}))
        held.setBackColor(*picked);
}

void Form1::Pc_MouseMove(int button, int, float x, float y)
{
    RandomGenerator random;
    random.Randomize(float(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f);
    MainFrame& main = Window<MainFrame>();
    if (button == 1)
        RunTool(*this, main.Pal1->picture(), main.Pal2->picture(), x, y, random);
    if (button == 2)
        RunTool(*this, main.Pal2->picture(), main.Pal1->picture(), x, y, random);
}
