// What assistive tools are told: each control with a role and a name, whose
// action does what its click does; each bar by its own name with its value, no
// hidden tool number, and the menu bar's "|-|" and "X" with what they do.

#include "core/tools/ToolTable.h"
#include "frame/MDIForm1.h"
#include "support/FreshProgram.h"
#include "windows/controls/ScaleBox.h"
#include "windows/controls/Swatch.h"
#include "windows/dialogs/Form2.h"
#include "windows/dialogs/Form3.h"
#include "windows/dialogs/Form4.h"
#include "windows/dialogs/Form5.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QAccessibleInterface>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <type_traits>

namespace {

class Accessibility : public FreshProgram {};

// Set through the value interface, as a screen reader sets it, a bar changes as
// when the user moves it: what shows its value follows.
TEST_F(Accessibility, EachBarHasItsOwnNameAndItsValue)
{
    struct Bar {
        std::function<QScrollBar*()> bar;
        const char* name;
        std::function<QString()> shown; // what shows the bar's value
        const char* shows;              // once it is 3 above its minimum
    };
    const auto label = [](auto form, QLabel* BarLabels::*which) {
        return [which] { return (Window<typename decltype(form)::type>().*which)->text(); };
    };
    const Bar bars[] = {
        {[] { return Window<MDIForm1>().CSize; }, "Brush size",
         [] { return Window<MDIForm1>().StatusBrushSize->text(); }, "Size 4"},
        {[] { return Window<Form2>().WiS; }, "Width", label(std::type_identity<Form2>(), &BarLabels::Label1), "4"},
        {[] { return Window<Form2>().HeS; }, "Height", label(std::type_identity<Form2>(), &BarLabels::Label2), "5"},
        // 4 tenths of the opening width, 200
        {[] { return Window<Form2>().KU; }, "Scale", label(std::type_identity<Form2>(), &BarLabels::Label1), "80"},
        {[] { return Window<Form3>().WiS; }, "Width", label(std::type_identity<Form3>(), &BarLabels::Label1), "4"},
        {[] { return Window<Form3>().HeS; }, "Height", label(std::type_identity<Form3>(), &BarLabels::Label2), "5"},
        {[] { return Window<Form4>().FSize; }, "Font size",
         [] { return Window<Form4>().FSize->toolTip(); }, "Font size: 11 pt"},
        {[] { return Window<Form4>().WiS; }, "Left", label(std::type_identity<Form4>(), &BarLabels::Label1), "3"},
        {[] { return Window<Form4>().HeS; }, "Top", label(std::type_identity<Form4>(), &BarLabels::Label2), "3"},
    };
    for (const Bar& b : bars) {
        QScrollBar* bar = b.bar();
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(bar);
        ASSERT_TRUE(told && told->valueInterface()) << b.name;
        EXPECT_EQ(told->text(QAccessible::Name), b.name);
        EXPECT_EQ(told->role(), QAccessible::ScrollBar) << b.name;
        told->valueInterface()->setCurrentValue(bar->minimum() + 3);
        EXPECT_EQ(bar->value(), bar->minimum() + 3) << b.name;
        EXPECT_EQ(told->valueInterface()->currentValue().toInt(), bar->minimum() + 3) << b.name;
        EXPECT_EQ(b.shown(), b.shows) << b.name;
    }
}

// A bar's value label is named by what it shows while it shows nothing yet
// (the New and Text dialogs open so), and by its value once it shows one.
TEST_F(Accessibility, EachValueLabelIsNamedEmptyOrShowingAValue)
{
    struct Label {
        std::function<BarLabels&()> dialog;
        QLabel* BarLabels::*label;
        QScrollBar* BarLabels::*bar;
        const char* opened; // the name as the dialog opens
        const char* moved;  // once the bar is 3 above its minimum
    };
    const auto form = [](auto type) {
        return []() -> BarLabels& { return Window<typename decltype(type)::type>(); };
    };
    const Label labels[] = {
        {form(std::type_identity<Form3>()), &BarLabels::Label1, &BarLabels::WiS, "Width", "4"},
        {form(std::type_identity<Form3>()), &BarLabels::Label2, &BarLabels::HeS, "Height", "5"},
        {form(std::type_identity<Form4>()), &BarLabels::Label1, &BarLabels::WiS, "Left", "3"},
        {form(std::type_identity<Form4>()), &BarLabels::Label2, &BarLabels::HeS, "Top", "3"},
        // Size opens with the picture's size shown.
        {form(std::type_identity<Form2>()), &BarLabels::Label1, &BarLabels::WiS, "200", "4"},
        {form(std::type_identity<Form2>()), &BarLabels::Label2, &BarLabels::HeS, "200", "5"},
    };
    for (const Label& l : labels) {
        SCOPED_TRACE(l.opened);
        BarLabels& dialog = l.dialog();
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(dialog.*l.label);
        ASSERT_TRUE(told);
        EXPECT_EQ(told->role(), QAccessible::StaticText);
        EXPECT_EQ(told->text(QAccessible::Name), l.opened);
        QScrollBar* bar = dialog.*l.bar;
        QAccessible::queryAccessibleInterface(bar)->valueInterface()->setCurrentValue(bar->minimum() + 3);
        EXPECT_EQ(told->text(QAccessible::Name), l.moved);
    }
}

// Each control's first action, done as a screen reader does it, has the
// effect of a click on it: a tool chosen with no button left pressed, a zoom,
// an undo, a dialog opened or closed, a stamp.
TEST_F(Accessibility, EveryControlsActionDoesWhatItsClickDoes)
{
    struct Case {
        std::function<QObject*()> control; // brought up as the user would first
        QAccessible::Role role;
        const char* name;
        const char* description;
        std::function<bool()> done;
    };
    MDIForm1& main = Window<MDIForm1>();
    const auto tool = [&](int number, const char* name, const char* description) {
        return Case{[&main, number] { return main.ToolButton(number); }, QAccessible::Button, name,
                    description, [&main, number, name] {
                        return Window<Form1>().ToolNumber() == number &&
                               main.StatusTool->text() == name &&
                               std::none_of(std::begin(ToolRows), std::end(ToolRows), [&](const ToolRow& t) {
                                   const QPushButton* b = main.ToolButton(t.number);
                                   return b->isDown() || b->isChecked();
                               });
                    }};
    };
    const auto stamped = [] {
        const QImage& image = Window<Form1>().Pc->picture().Image();
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                if (image.pixel(x, y) != qRgb(255, 255, 255))
                    return true;
        return false;
    };
    const auto pictureSize = [] { return Window<Form1>().Pc->picture().Image().size(); };
    const Case cases[] = {
        tool(2, "Brush", "Brush (2)"),
        tool(5, "Colour picker", "Colour picker (5)"),
        tool(7, "Spray", "Spray (7)"),
        tool(1, "Pencil", "Pencil (1)"),
        {[&] { return main.StatusZoomIn; }, QAccessible::Button, "Zoom in", "Zoom in (Ctrl++)",
         [] { return Window<Form1>().Pc->scale() == ViewScale{3, 2}; }},
        {[&] { return main.StatusZoomOut; }, QAccessible::Button, "Zoom out", "Zoom out (Ctrl+-)",
         [] { return Window<Form1>().Pc->scale() == ViewScale{1, 1}; }},
        {[&] { return main.StatusFit; }, QAccessible::Button, "Fit", "Fit (Ctrl+9)",
         [] { return Window<Form1>().Pc->scale() != ViewScale{1, 1}; }},
        {[&] {
             main.RunFilter(FilterCommand::Red);
             (void)QTest::qWaitFor([&] { return main.StatusUndo->isEnabled(); }); // once shown
             return main.StatusUndo;
         },
         QAccessible::Button, "Undo", "Undo RED1 (Ctrl+Z)",
         [&] { return main.StatusRedo->isEnabled() && !main.StatusUndo->isEnabled(); }},
        {[&] { return main.StatusRedo; }, QAccessible::Button, "Redo", "Redo RED1 (Ctrl+Shift+Z)",
         [&] { return main.StatusUndo->isEnabled() && !main.StatusRedo->isEnabled(); }},
        {[&] { return main.Command8; }, QAccessible::Button, "Text", "Text",
         [] { return IsLoaded<Form4>(); }},
        {[&] { return main.Pal1; }, QAccessible::Button, "Primary colour", "0, 0, 0 (#000000)",
         [] { return IsLoaded<Form5>(); }},
        {[] { return Window<Form5>().Command1; }, QAccessible::Button, "Ok", "",
         [] { return !IsLoaded<Form5>(); }},
        {[&] { return main.Pal2; }, QAccessible::Button, "Secondary colour",
         "255, 255, 255 (#FFFFFF)", [] { return IsLoaded<Form5>(); }},
        {[] {
             Window<Form2>().WiS->setValue(120);
             return Window<Form2>().Command1;
         },
         QAccessible::Button, "Ok", "",
         [&] { return !IsLoaded<Form2>() && pictureSize() == QSize(120, 200); }},
        {[] {
             Window<Form2>().WiS->setValue(60);
             return Window<Form2>().Command2;
         },
         QAccessible::Button, "Cansel", "",
         [&] { return !IsLoaded<Form2>() && pictureSize() == QSize(120, 200); }},
        {[] { return Window<Form3>().Command2; }, QAccessible::Button, "Cansel", "",
         [&] { return !IsLoaded<Form3>() && pictureSize() == QSize(120, 200); }},
        {[] { return Window<Form3>().Command1; }, QAccessible::Button, "Ok", "",
         [&] { return !IsLoaded<Form3>() && pictureSize() == QSize(1, 2); }},
        {[] {
             Window<Form3>().WiS->setValue(40);
             Window<Form3>().HeS->setValue(40);
             Window<Form3>().Command1->click();
             return Window<Form4>().Command2;
         },
         QAccessible::Button, "Cansel", "", [&] { return IsLoaded<Form4>() && !stamped(); }},
        {[] { return Window<Form4>().Command1; }, QAccessible::Button, "Ok", "",
         [&] { return IsLoaded<Form4>() && stamped(); }},
    };
    for (const Case& c : cases) {
        QObject* control = c.control();
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(control);
        ASSERT_TRUE(told && told->actionInterface()) << c.name;
        EXPECT_EQ(told->role(), c.role) << c.name;
        EXPECT_EQ(told->text(QAccessible::Name), c.name);
        EXPECT_EQ(told->text(QAccessible::Description), c.description) << c.name;
        const QStringList actions = told->actionInterface()->actionNames();
        ASSERT_FALSE(actions.isEmpty()) << c.name;
        EXPECT_EQ(actions.first(), QAccessibleActionInterface::pressAction()) << c.name;
        told->actionInterface()->doAction(actions.first());
        // A button's press shows for a moment, as a click's does.
        EXPECT_TRUE(QTest::qWaitFor(c.done, 5000)) << c.name;
    }
}

// The scale box as a screen reader has it: named, its value the scale shown,
// and set through its list's entries, its value and its actions as the mouse
// and the keys set it. Greyed with no image window, it takes nothing.
TEST_F(Accessibility, TheScaleBoxIsNamedReadAndSet)
{
    ASSERT_TRUE(pc().Resize("Size", QSize(3000, 2000))); // larger than the workspace
    MDIForm1& main = Window<MDIForm1>();
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(main.StatusScale);
    ASSERT_TRUE(box && box->valueInterface() && box->actionInterface());
    EXPECT_EQ(box->role(), QAccessible::ComboBox);
    EXPECT_EQ(box->text(QAccessible::Name), "Scale");
    EXPECT_EQ(box->text(QAccessible::Description), main.StatusScale->toolTip());
    EXPECT_EQ(box->text(QAccessible::Value), "100%");
    QAccessibleInterface* list = box->child(0);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_EQ(list->parent()->object(), main.StatusScale);
    EXPECT_EQ(box->indexOfChild(list), 0);
    const auto entry = [list](const QString& name) -> QAccessibleInterface* {
        for (int i = 0; i < list->childCount(); ++i)
            if (list->child(i)->text(QAccessible::Name) == name)
                return list->child(i);
        return nullptr;
    };
    for (const ViewStep& step : ViewSteps)
        ASSERT_TRUE(entry(step.percent)) << step.percent;
    ASSERT_TRUE(entry("Fit"));
    EXPECT_EQ(list->indexOfChild(entry("Fit")), ScaleBox::FitEntry);
    EXPECT_EQ(entry("Fit")->parent(), list);
    EXPECT_TRUE(entry("100%")->state().selected);

    const auto scale = [] { return Window<Form1>().Pc->scale(); };
    const auto fitted = [&] {
        return scale() < ViewScale{1, 2} && Window<Form1>().parentWidget()->pos() == QPoint();
    };
    const auto press = [&](const char* name) {
        return [&, name] { entry(name)->actionInterface()->doAction(QAccessibleActionInterface::pressAction()); };
    };
    const auto set = [&](QVariant value) { return [&, value] { box->valueInterface()->setCurrentValue(value); }; };
    const auto act = [&](QString name) { return [&, name] { box->actionInterface()->doAction(name); }; };
    struct Case {
        const char* what;
        std::function<void()> choose;
        std::function<bool()> done;
        const char* shows; // empty: whatever the fitted scale is
    };
    ViewScale before;
    const Case cases[] = {
        {"the list's 400% pressed", press("400%"), [&] { return scale() == ViewScale{4, 1}; }, "400%"},
        {"the list's Fit pressed", press("Fit"), fitted, ""},
        {"28 set", set(28.0), [&] { return scale() == ViewScale{7, 25}; }, "28%"},
        {"Increase from between the steps", act(QAccessibleActionInterface::increaseAction()),
         [&] { return scale() == ViewScale{1, 3}; }, "33%"},
        {"Decrease", act(QAccessibleActionInterface::decreaseAction()),
         [&] { return scale() == ViewScale{1, 4}; }, "25%"},
        {"12.5 set, the step", set(12.5), [&] { return scale() == ViewScale{1, 8}; }, "12.5%"},
        {"5000 set: the largest", set(5000), [&] { return scale() == LargestScale; }, "3200%"},
        {"Fit set as text", set(QString("Fit")), fitted, ""},
        {"0 set leaves the scale", set(0), [&] { return scale() == before; }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        before = scale();
        c.choose();
        EXPECT_TRUE(c.done()) << scale().num << "/" << scale().den;
        const QString shown = *c.shows ? QString(c.shows) : PercentText(scale());
        EXPECT_EQ(box->text(QAccessible::Value), shown);
        EXPECT_DOUBLE_EQ(box->valueInterface()->currentValue().toDouble(), QString(shown).remove('%').toDouble());
        if (StepOf(scale()) < ViewStepCount) {
            EXPECT_TRUE(entry(shown)->state().selected);
        }
    }

    // Press opens the list and closes it again, as a click on the box's arrow does.
    box->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(box->state().expanded && main.StatusScale->view()->isVisible());
    EXPECT_FALSE(entry("50%")->state().invisible);
    EXPECT_FALSE(entry("50%")->rect().isEmpty());
    EXPECT_TRUE(list->rect().contains(entry("50%")->rect()));
    press("50%")(); // chosen from the open list: it closes
    EXPECT_EQ(scale(), (ViewScale{1, 2}));
    EXPECT_FALSE(main.StatusScale->view()->isVisible());

    main.mnuEx_Click();
    EXPECT_TRUE(box->state().disabled);
    EXPECT_EQ(box->text(QAccessible::Value), "");
    press("400%")();
    set(28.0)();
    act(QAccessibleActionInterface::increaseAction())();
    EXPECT_FALSE(IsLoaded<Form1>()) << "a greyed box brought up an image window";
    EXPECT_FALSE(main.StatusScale->view()->isVisible());
}

// Every interface under the window, the window's own included.
void Walk(QAccessibleInterface* node, const std::function<void(QAccessibleInterface*)>& visit)
{
    // Parent before children, depth first; a null child is skipped and its siblings are still
    // visited.
    visit(node);
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* child = node->child(i))
            Walk(child, visit);
}

TEST_F(Accessibility, TheHiddenToolNumberIsNoLabel)
{
    Form1& image = Window<Form1>();
    // A tool other than the starting 1, so that the last check sees a number that was really set.
    image.setToolNumber(7);
    int labels = 0;
    Walk(QAccessible::queryAccessibleInterface(&image), [&](QAccessibleInterface* node) {
        EXPECT_NE(node->object(), image.Label1);
        // The comparison adds 1 for each node with the role a label would have.
        labels += node->role() == QAccessible::StaticText;
    });
    EXPECT_EQ(labels, 0);
    EXPECT_EQ(image.ToolNumber(), 7); // still kept where the tools read it
}

TEST_F(Accessibility, TheMenuBarItemsThatActAreDescribedAndPressable)
{
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(Window<MDIForm1>().menuBar());
    ASSERT_TRUE(bar);
    std::map<QString, QAccessibleInterface*> items;
    for (int i = 0; i < bar->childCount(); ++i)
        items[bar->child(i)->text(QAccessible::Name)] = bar->child(i);
    ASSERT_TRUE(items.count("|-|") && items.count("X") && items.count("File"));
    EXPECT_EQ(items["|-|"]->text(QAccessible::Description), "Move the image window to the corner");
    EXPECT_EQ(items["X"]->text(QAccessible::Description), "Close the image window");
    EXPECT_EQ(items["X"]->role(), QAccessible::MenuItem);
    EXPECT_EQ(items["X"]->parent()->object(), Window<MDIForm1>().menuBar());
    EXPECT_EQ(items["File"]->childCount(), 1); // the menus keep Qt's own account

    QAccessibleActionInterface* press = items["X"]->actionInterface();
    ASSERT_TRUE(press);
    press->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_FALSE(IsLoaded<Form1>());
}

} // namespace
