// What assistive tools are told: each bar by its own name with its value, no
// hidden tool number, and the menu bar's "|-|" and "X" with what they do.

#include "frame/MDIForm1.h"
#include "support/FreshProgram.h"
#include "windows/dialogs/Form2.h"
#include "windows/dialogs/Form3.h"
#include "windows/dialogs/Form4.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QMenuBar>
#include <QScrollBar>
#include <functional>

namespace {

class Accessibility : public FreshProgram {};

TEST_F(Accessibility, EachBarHasItsOwnNameAndItsValue)
{
    const std::pair<std::function<QScrollBar*()>, const char*> bars[] = {
        {[] { return Window<MDIForm1>().CSize; }, "Brush size"},
        {[] { return Window<Form2>().WiS; }, "Width"},
        {[] { return Window<Form2>().HeS; }, "Height"},
        {[] { return Window<Form2>().KU; }, "Scale"},
        {[] { return Window<Form3>().WiS; }, "Width"},
        {[] { return Window<Form3>().HeS; }, "Height"},
        {[] { return Window<Form4>().FSize; }, "Font size"},
        {[] { return Window<Form4>().WiS; }, "Left"},
        {[] { return Window<Form4>().HeS; }, "Top"},
    };
    for (const auto& [barOf, name] : bars) {
        QScrollBar* bar = barOf();
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(bar);
        ASSERT_TRUE(told && told->valueInterface()) << name;
        EXPECT_EQ(told->text(QAccessible::Name), name);
        bar->setValue(bar->minimum() + 3);
        EXPECT_EQ(told->valueInterface()->currentValue().toInt(), bar->minimum() + 3) << name;
    }
}

// Every interface under the window, the window's own included.
void Walk(QAccessibleInterface* node, const std::function<void(QAccessibleInterface*)>& visit)
{
    visit(node);
    for (int i = 0; i < node->childCount(); ++i)
        if (QAccessibleInterface* child = node->child(i))
            Walk(child, visit);
}

TEST_F(Accessibility, TheHiddenToolNumberIsNoLabel)
{
    Form1& image = Window<Form1>();
    image.setToolNumber(7);
    int labels = 0;
    Walk(QAccessible::queryAccessibleInterface(&image), [&](QAccessibleInterface* node) {
        EXPECT_NE(node->object(), image.Label1);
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
