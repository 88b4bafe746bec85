// What assistive tools hear as it changes, on a real accessibility bus: each
// field of the status line tells its new text, the scale box and the size bar
// their new value, Undo and Redo the step they would take, a control greyed
// that it is, a swatch its new colour.

#include "frame/MDIForm1.h"
#include "support/FreshProgram.h"
#include "windows/controls/ElidedLabel.h"
#include "windows/controls/ScaleBox.h"
#include "windows/controls/Swatch.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QTest>
#include <functional>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<QObject*, QAccessible::Event>> Told;

void Record(QAccessibleEvent* event)
{
    Told.emplace_back(event->object(), event->type());
}

class AccessibilityEvents : public FreshProgram
{
protected:
    void SetUp() override
    {
        FreshProgram::SetUp();
        // Qt speaks once it has found the bus, a moment after it started.
        ASSERT_TRUE(QTest::qWaitFor([] { return QAccessible::isActive(); }, 10000))
            << "no accessibility bus";
        QAccessible::installUpdateHandler(Record);
    }
    void TearDown() override
    {
        QAccessible::installUpdateHandler(nullptr);
        Told.clear();
        FreshProgram::TearDown();
    }
};

TEST_F(AccessibilityEvents, ChangesAreTold)
{
    MDIForm1& main = Window<MDIForm1>();
    const auto name = [](QObject* o) {
        return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name);
    };
    const auto description = [](QObject* o) {
        return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Description);
    };
    const auto shown = [](QObject* o) { return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Value); };
    const auto greyed = [](QObject* o) {
        return QString(QAccessible::queryAccessibleInterface(o)->state().disabled ? "greyed" : "usable");
    };
    const auto value = [](QObject* o) {
        return QAccessible::queryAccessibleInterface(o)->valueInterface()->currentValue().toString();
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        QObject* told;
        QAccessible::Event event;
        std::function<QString(QObject*)> heard;
        const char* says;
    };
    const auto pointAt = [](QPointF at) {
        Canvas* pc = Window<Form1>().Pc;
        QMouseEvent move(QEvent::MouseMove, at, pc->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(pc, &move);
    };
    const Case cases[] = {
        {"pointer", [&] { pointAt({30, 40}); }, main.StatusPosition, QAccessible::NameChanged,
         name, "30, 40"},
        {"colour",
         [&] {
             pc().PSet(31 * 15, 40 * 15, RGB(10, 20, 30));
             pointAt({31, 40});
         },
         main.StatusColor, QAccessible::NameChanged, name, "10, 20, 30  #0A141E"},
        {"picture size", [] { ASSERT_TRUE(pc().Resize("Size", QSize(50, 60))); },
         main.StatusPictureSize, QAccessible::NameChanged, name, "50 x 60"},
        {"scale", [&] { main.keyZoomIn_Press(); }, main.StatusScale, QAccessible::ValueChanged,
         shown, "150%"},
        {"scale between the steps",
         [&] {
             main.StatusScale->setEditText("28");
             main.StatusScale_Entered();
         },
         main.StatusScale, QAccessible::ValueChanged, shown, "28%"},
        {"from a scale between the steps to another", [&] { main.StatusScale->Enter("30.8"); },
         main.StatusScale, QAccessible::ValueChanged, shown, "30.8%"},
        {"tool", [&] { main.Command4->click(); }, main.StatusTool, QAccessible::NameChanged, name,
         "Filled box chain"},
        {"size bar", [&] { main.CSize->setValue(9); }, main.StatusBrushSize,
         QAccessible::NameChanged, name, "Size 9"},
        {"size bar's value", [&] { main.CSize->setValue(12); }, main.CSize,
         QAccessible::ValueChanged, value, "12"},
        {"caption", [&] { Window<Form1>().setCaption("/pictures/a walk.bmp"); }, main.StatusCaption,
         QAccessible::NameChanged, name, "/pictures/a walk.bmp"},
        {"what Undo takes back", [&] { main.RunFilter(FilterCommand::Red); }, main.StatusUndo,
         QAccessible::DescriptionChanged, description, "Undo RED1 (Ctrl+Z)"},
        {"what Redo takes again", [&] { main.keyUndo_Press(); }, main.StatusRedo,
         QAccessible::DescriptionChanged, description, "Redo RED1 (Ctrl+Shift+Z)"},
        {"Redo greyed with nothing left to redo", [&] { main.keyRedo_Press(); }, main.StatusRedo,
         QAccessible::StateChanged, greyed, "greyed"},
        {"primary colour", [&] { main.Settings.setColor(DrawingSettings::Primary, RGB(1, 2, 3)); }, main.Pal1,
         QAccessible::DescriptionChanged, description, "1, 2, 3 (#010203)"},
        {"secondary colour", [&] { main.Settings.setColor(DrawingSettings::Secondary, RGB(200, 0, 16)); },
         main.Pal2, QAccessible::DescriptionChanged, description, "200, 0, 16 (#C80010)"},
        {"the scale box greyed with no image window", [&] { main.mnuEx_Click(); }, main.StatusScale,
         QAccessible::StateChanged, greyed, "greyed"},
    };
    for (const Case& c : cases) {
        Told.clear();
        c.change();
        const std::pair<QObject*, QAccessible::Event> expected(c.told, c.event);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return std::find(Told.begin(), Told.end(), expected) != Told.end(); }, 5000))
            << c.what;
        EXPECT_EQ(c.heard(c.told), c.says) << c.what;
    }
}

} // namespace
