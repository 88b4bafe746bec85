// The bars whose tooltips show their values, and the size bar under the wheel.

#include "frame/MDIForm1.h"
#include "support/FreshProgram.h"
#include "windows/dialogs/Form2.h"
#include "windows/dialogs/Form4.h"

#include <QScrollBar>
#include <QWheelEvent>
#include <functional>

namespace {

class Bars : public FreshProgram {};

TEST_F(Bars, ToolTipsShowAndFollowTheValue)
{
    struct Case {
        std::function<QScrollBar*()> bar;
        const char* atFirst;
        int value;
        const char* then;
    };
    const Case cases[] = {
        {[] { return Window<MDIForm1>().CSize; }, "Brush size and strength: 5", 200,
         "Brush size and strength: 200"},
        {[] { return Window<Form4>().FSize; }, "Font size: 8 pt", 72, "Font size: 72 pt"},
        {[] { return Window<Form2>().KU; }, "Scale: 100 %", 15, "Scale: 150 %"},
    };
    for (const Case& c : cases) {
        QScrollBar* bar = c.bar();
        EXPECT_EQ(bar->toolTip().toStdString(), c.atFirst);
        bar->setValue(c.value);
        EXPECT_EQ(bar->toolTip().toStdString(), c.then);
    }
    EXPECT_EQ(Window<MDIForm1>().CSize->accessibleName(), "Brush size");
}

TEST_F(Bars, EachTurnOfTheWheelStepsTheSizeByOne)
{
    QScrollBar* size = Window<MDIForm1>().CSize;
    const auto turn = [size](int delta) {
        QWheelEvent wheel(QPointF(5, 5), size->mapToGlobal(QPointF(5, 5)), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(size, &wheel);
        return size->value();
    };
    EXPECT_EQ(turn(-120), 6); // towards the bottom, the larger sizes
    EXPECT_EQ(turn(-120), 7);
    EXPECT_EQ(turn(120), 6);
}

} // namespace
