#include "windows/image/Form1.h"

#include "core/document/Document.h"
#include "core/tools/ToolTable.h"
#include "windows/MainFrame.h"

#include <QTime>

void Form1::Pc_MouseMove(int button, int, float x, float y)
{
    RandomGenerator random;
    random.Randomize(float(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f);
    // Exactly the left or the right button draws, in a stroke that long work
    // did not refuse. A stroke it cut short stays so: its next move after the
    // work would draw a line straight across what the pointer went over meanwhile.
    if ((button != 1 && button != 2) || m_strokeRefused)
        return;
    if (m_frame.RefusedWhileWorking()) {
        m_strokeRefused = true;
        return;
    }
    const ToolRow* tool = ToolNumbered(ToolNumber());
    if (!tool)
        return;
    DrawingSettings& settings = m_frame.Settings;
    const DrawingSettings::Which held = DrawingSettings::ofButton(button);
    const ColorValue color =
        settings.color(tool->color == ToolColor::Held ? held : DrawingSettings::other(held));
    if (const std::optional<ColorValue> picked =
            tool->move(m_document.picture(), {x, y, color, settings.size(), random}))
        settings.setColor(held, *picked);
}
