// The keyboard: the File menu's keys, shown beside its items, Enter and Escape
// in the dialogs, Ctrl+F4 and Ctrl+W on the child windows, the toolbox's keys, each pressed
// where the focus is and judged by what it did; Tab through a dialog and
// through the main window.

#include "core/tools/ToolTable.h"
#include "files/FileDialogs.h"
#include "frame/MDIForm1.h"
#include "support/Pixels.h"
#include "windows/controls/ScaleBox.h"
#include "windows/controls/Swatch.h"
#include "windows/dialogs/Form2.h"
#include "windows/dialogs/Form3.h"
#include "windows/dialogs/Form4.h"
#include "windows/dialogs/Form5.h"
#include "windows/image/Form1.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <optional>
#include <vector>

namespace {

class Keys : public ActiveProgram
{
};

// Where a key goes: the focus, or the active window when nothing has it.
QWidget* keyTarget()
{
    return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
}

// The title of the file dialog a key brought up, which is then cancelled.
QString fileDialogTitle;

// True while the image is as the program starts with it: 200 by 200, all 40000 pixels white,
// captioned "Image". Cases that must cancel something use it to show that nothing was applied.
bool imageUntouched()
{
    const Picture& pc = Window<Form1>().Pc->picture();
    return pc.size() == QSize(200, 200) && PixelsOf(pc, RGB(255, 255, 255)).size() == 200 * 200 &&
           Window<Form1>().Caption() == "Image";
}

TEST_F(Keys, DoWhatTheirItemOrButtonDoes)
{
    struct Case {
        const char* what;
        std::function<QWidget*()> open; // brings up the window the key is meant for
        QKeyCombination key;
        std::function<bool()> done;
    };
    const auto main = [] { return static_cast<QWidget*>(&Window<MDIForm1>()); };
    const auto fileDialog = [main] {
        fileDialogTitle.clear();
        return main();
    };
    const auto newImage = [] { return static_cast<QWidget*>(&Window<Form3>()); };
    const auto sizeDialog = [] {
        Window<Form2>().WiS->setValue(100);
        return static_cast<QWidget*>(&Window<Form2>());
    };
    const auto textDialog = [] { return static_cast<QWidget*>(&Window<Form4>()); };
    const auto palette = [] { return static_cast<QWidget*>(&Window<Form5>()); };
    const auto image = [] {
        Form1& form = Window<Form1>();
        Window<MDIForm1>().ClientArea->setActiveSubWindow(
            qobject_cast<QMdiSubWindow*>(form.parentWidget()));
        return static_cast<QWidget*>(&form);
    };
    // The dialog with the focus on its "Cansel".
    const auto onCansel = [](auto dialog) {
        return [dialog] {
            QWidget* window = dialog();
            for (auto* button : window->findChildren<QPushButton*>())
                if (button->text() == "Cansel")
                    button->setFocus();
            return window;
        };
    };
    const auto newImageMade = [] {
        return !IsLoaded<Form3>() && Window<Form1>().Pc->picture().size() == QSize(1, 2) &&
               Window<Form1>().Caption() == "Unname file";
    };
    const Case cases[] = {
        {"Ctrl+N opens New", main, Qt::CTRL | Qt::Key_N, [] { return IsLoaded<Form3>(); }},
        {"Ctrl+O opens the Open dialog", fileDialog, Qt::CTRL | Qt::Key_O,
         [] { return fileDialogTitle == "Open picture"; }},
        {"Ctrl+S opens the Save dialog", fileDialog, Qt::CTRL | Qt::Key_S,
         [] { return fileDialogTitle == "Save picture"; }},
        {"Ctrl+Shift+S opens the Save dialog", fileDialog, Qt::CTRL | Qt::SHIFT | Qt::Key_S,
         [] { return fileDialogTitle == "Save picture"; }},
        {"Ctrl+Q ends the program", main, Qt::CTRL | Qt::Key_Q,
         [] { return !IsLoaded<MDIForm1>() && !IsLoaded<Form1>(); }},
        {"Enter in New makes the image", newImage, Qt::Key_Return, newImageMade},
        {"keypad Enter in New makes the image", newImage, Qt::KeypadModifier | Qt::Key_Enter,
         newImageMade},
        {"Escape in New closes it", newImage, Qt::Key_Escape,
         [] { return !IsLoaded<Form3>() && imageUntouched(); }},
        {"Enter in Size applies the size", sizeDialog, Qt::Key_Return,
         [] { return !IsLoaded<Form2>() && Window<Form1>().Pc->picture().size() == QSize(100, 200); }},
        {"Escape in Size closes it", sizeDialog, Qt::Key_Escape,
         [] { return !IsLoaded<Form2>() && imageUntouched(); }},
        {"Enter on a focused Cansel in New closes it", onCansel(newImage), Qt::Key_Return,
         [] { return !IsLoaded<Form3>() && imageUntouched(); }},
        {"Enter on a focused Cansel in Size closes it", onCansel(sizeDialog), Qt::Key_Return,
         [] { return !IsLoaded<Form2>() && imageUntouched(); }},
        {"Enter in Text stamps the text", textDialog, Qt::Key_Return,
         [] { return IsLoaded<Form4>() && !PixelsOf(Window<Form1>().Pc->picture(), 0).empty(); }},
        {"Enter on a focused Cansel in Text does nothing", onCansel(textDialog), Qt::Key_Return,
         [] { return IsLoaded<Form4>() && imageUntouched(); }},
        {"Escape in Text closes it", textDialog, Qt::Key_Escape,
         [] { return !IsLoaded<Form4>() && imageUntouched(); }},
        {"Enter in Palette is its Ok", palette, Qt::Key_Return, [] { return !IsLoaded<Form5>(); }},
        {"Escape in Palette closes it", palette, Qt::Key_Escape, [] { return !IsLoaded<Form5>(); }},
        // Closing the image window discards the drawing: no single key does it.
        {"Ctrl+F4 leaves the image window", image, Qt::CTRL | Qt::Key_F4,
         [] { return IsLoaded<Form1>() && imageUntouched(); }},
        {"Ctrl+W leaves the image window", image, Qt::CTRL | Qt::Key_W,
         [] { return IsLoaded<Form1>() && imageUntouched(); }},
        {"Ctrl+W closes a dialog", sizeDialog, Qt::CTRL | Qt::Key_W,
         [] { return !IsLoaded<Form2>() && IsLoaded<Form1>() && imageUntouched(); }},
        {"Ctrl+F4 closes a dialog", sizeDialog, Qt::CTRL | Qt::Key_F4,
         [] { return !IsLoaded<Form2>() && IsLoaded<Form1>() && imageUntouched(); }},
        {"Ctrl+F4 closes the text dialog", textDialog, Qt::CTRL | Qt::Key_F4,
         [] { return !IsLoaded<Form4>() && IsLoaded<Form1>() && imageUntouched(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* window = c.open();
        QWidget* target = keyTarget();
        // A child window's frame holds the focus when nothing inside takes it.
        const QWidget* outer =
            qobject_cast<QMdiSubWindow*>(window->parentWidget()) ? window->parentWidget() : window;
        ASSERT_TRUE(target && (target == outer || outer->isAncestorOf(target)))
            << "the focus is not in the window the key is meant for";
        {
            std::optional<WhenModal<QFileDialog>> cancel;
            if (c.open.target<decltype(fileDialog)>())
                cancel.emplace([](QFileDialog* d) {
                    fileDialogTitle = d->windowTitle();
                    d->reject();
                });
            QTest::keyClick(target, c.key.key(), c.key.keyboardModifiers());
        }
        EXPECT_TRUE(c.done());
        TearDown();
        SetUp();
    }
}

// Tab reaches every control that takes a value, in reading order, and Shift+Tab
// goes back the same way. A bar shows that it has the focus.
TEST_F(Keys, TabGoesThroughTheTextDialogInReadingOrder)
{
    Form4& d = Window<Form4>();
    const QWidget* order[] = {d.Text1, d.FSize, d.WiS, d.HeS, d.Command2, d.Command1};
    d.Text1->setFocus();
    const QImage unfocused = d.FSize->grab().toImage();
    for (size_t i = 1; i < std::size(order); ++i) {
        QTest::keyClick(keyTarget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "Tab " << i;
        if (order[i] == d.FSize) {
            EXPECT_NE(d.FSize->grab().toImage(), unfocused) << "no sign of the focus";
        }
    }
    QTest::keyClick(keyTarget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), order[0]) << "Tab from the last control";
    QTest::keyClick(keyTarget(), Qt::Key_Backtab, Qt::ShiftModifier);
    for (size_t i = std::size(order) - 1; i-- > 0;) {
        QTest::keyClick(keyTarget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "Shift+Tab to " << i;
    }
}

// The toolbox in reading order, then the workspace's current window, which is
// the image window at start, then the status line's scale box; from there on
// to the toolbox again. A focused swatch is framed. A click leaves the focus
// where it was.
TEST_F(Keys, TabGoesThroughTheMainWindowInReadingOrder)
{
    MDIForm1& m = Window<MDIForm1>();
    QWidget* const image = Window<Form1>().parentWidget();
    std::vector<QWidget*> order;
    for (const ToolRow& tool : ToolRows)
        order.push_back(m.ToolButton(tool.number));
    order.insert(order.end(), {m.Command8, m.CSize, m.Pal1, m.Pal2, image, m.StatusScale});
    m.Command1->setFocus();
    const QImage unfocused = m.Pal2->grab().toImage();
    for (size_t i = 1; i <= std::size(order); ++i) {
        QTest::keyClick(keyTarget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), order[i % std::size(order)]) << "Tab " << i;
        if (order[i % std::size(order)] == m.Pal2) {
            EXPECT_NE(m.Pal2->grab().toImage(), unfocused) << "no sign of the focus";
        }
    }
    for (size_t i = std::size(order); i-- > 0;) {
        QTest::keyClick(keyTarget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "Shift+Tab to " << i;
    }

    // With the text dialog the current window, Tab goes on into it, Shift+Tab back into it.
    Form4& text = Window<Form4>();
    m.Pal2->setFocus();
    QTest::keyClick(keyTarget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), text.Text1);
    // (A click on a swatch opens the palette dialog, which takes the focus.)
    QWidget* const clicked[] = {m.Command2, m.CSize};
    for (QWidget* control : clicked) {
        QTest::mouseClick(control, Qt::LeftButton);
        EXPECT_EQ(QApplication::focusWidget(), text.Text1) << "a click took the focus";
    }
    m.Command1->setFocus();
    QTest::keyClick(keyTarget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), m.StatusScale);
    QTest::keyClick(keyTarget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), text.Command1); // "Ok", its last control

    // With no image window there is no scale to set: the greyed box is passed by.
    m.mnuEx_Click();
    m.Command1->setFocus();
    QTest::keyClick(keyTarget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), text.Command1);
}

// A tool's digit and the size bar's brackets act from anywhere in the main
// window; Space and Enter press the focused tool button or swatch.
TEST_F(Keys, PressTheToolbox)
{
    struct Case {
        const char* what;
        std::function<QWidget*()> focus; // the control the key is pressed on
        int sizeBefore;
        QKeyCombination key;
        std::function<bool()> done;
    };
    const auto on = [](auto control) {
        return [control] { return static_cast<QWidget*>(Window<MDIForm1>().*control); };
    };
    const auto image = [] { return Window<Form1>().parentWidget(); };
    const auto sizeDialogBar = [] { return static_cast<QWidget*>(Window<Form2>().WiS); };
    const auto closedImage = [] {
        Window<MDIForm1>().mnuEx_Click();
        return static_cast<QWidget*>(Window<MDIForm1>().Command2);
    };
    const auto tool = [](int number) {
        return [number] {
            const MDIForm1& m = Window<MDIForm1>();
            return IsLoaded<Form1>() && Window<Form1>().ToolNumber() == number &&
                   std::none_of(std::begin(ToolRows), std::end(ToolRows), [&](const ToolRow& t) {
                       const QPushButton* b = m.ToolButton(t.number);
                       return b->isChecked() || b->isDown();
                   });
        };
    };
    const auto size = [](int value) {
        return [value] { return Window<MDIForm1>().CSize->value() == value; };
    };
    const auto palette = [] { return IsLoaded<Form5>(); };
    const Case cases[] = {
        {"Space on a tool button", on(&MDIForm1::Command3), 5, Qt::Key_Space, tool(3)},
        {"Enter on a tool button", on(&MDIForm1::Command6), 5, Qt::Key_Return, tool(6)},
        {"keypad Enter on T", on(&MDIForm1::Command8), 5, Qt::KeypadModifier | Qt::Key_Enter,
         [] { return IsLoaded<Form4>(); }},
        {"Space on the primary swatch", on(&MDIForm1::Pal1), 5, Qt::Key_Space, palette},
        {"Enter on the secondary swatch", on(&MDIForm1::Pal2), 5, Qt::Key_Return, palette},
        {"]", image, 5, Qt::Key_BracketRight, size(6)},
        {"[", image, 5, Qt::Key_BracketLeft, size(4)},
        {"[ at the top", image, 1, Qt::Key_BracketLeft, size(1)},
        {"] at the bottom", image, 200, Qt::Key_BracketRight, size(200)},
        {"Shift+]", image, 5, Qt::SHIFT | Qt::Key_BracketRight, size(15)},
        {"Shift+[", on(&MDIForm1::Command1), 25, Qt::SHIFT | Qt::Key_BracketLeft, size(15)},
        {"Shift+[ near the top", image, 5, Qt::SHIFT | Qt::Key_BracketLeft, size(1)},
        {"Shift+] near the bottom", image, 195, Qt::SHIFT | Qt::Key_BracketRight, size(200)},
        {"the brace Shift+] types", image, 5, Qt::SHIFT | Qt::Key_BraceRight, size(15)},
        {"the brace Shift+[ types", image, 15, Qt::SHIFT | Qt::Key_BraceLeft, size(5)},
        {"] in a dialog", sizeDialogBar, 5, Qt::Key_BracketRight, size(6)},
        {"7", image, 5, Qt::Key_7, tool(7)},
        {"2 on a tool button", on(&MDIForm1::Command1), 5, Qt::Key_2, tool(2)},
        {"keypad 4", on(&MDIForm1::CSize), 5, Qt::KeypadModifier | Qt::Key_4, tool(4)},
        // A size bar takes digits as its number; the scale bar leaves them to the toolbox.
        {"5 on a size bar", sizeDialogBar, 5, Qt::Key_5,
         [] { return Window<Form2>().WiS->value() == 5 && Window<Form1>().ToolNumber() == 1; }},
        {"5 on the scale bar", [] { return static_cast<QWidget*>(Window<Form2>().KU); }, 5, Qt::Key_5,
         tool(5)},
        {"3 with the image window closed", closedImage, 5, Qt::Key_3, tool(3)},
        {"8 chooses nothing", image, 5, Qt::Key_8, tool(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Window<MDIForm1>().CSize->setValue(c.sizeBefore);
        c.focus()->setFocus();
        QTest::keyClick(keyTarget(), c.key.key(), c.key.keyboardModifiers());
        EXPECT_TRUE(c.done());
        TearDown();
        SetUp();
    }
}

// A text box takes every character typed, also those that are keys of the main window.
TEST_F(Keys, TextBoxesTakeTheToolboxKeys)
{
    for (QLineEdit* box : {Window<Form4>().Text1, Window<Form3>().Text1}) {
        box->clear();
        box->setFocus();
        QTest::keyClicks(box, "[]1234567");
        QTest::keyClick(box, Qt::Key_BraceLeft, Qt::ShiftModifier);
        QTest::keyClick(box, Qt::Key_BracketRight, Qt::ShiftModifier);
        EXPECT_EQ(box->text(), "[]1234567{]");
    }
    EXPECT_EQ(Window<MDIForm1>().CSize->value(), 5);
    EXPECT_EQ(Window<Form1>().ToolNumber(), 1);
}

TEST_F(Keys, ShowBesideTheFileMenuItems)
{
    MDIForm1& main = Window<MDIForm1>();
    const std::pair<QAction*, const char*> items[] = {
        {main.mnuNew, "Ctrl+N"}, {main.mnuOpen, "Ctrl+O"}, {main.mnuSaveAs, "Ctrl+S"},
        {main.mnuEnd, "Ctrl+Q"}};
    for (const auto& [item, key] : items)
        EXPECT_EQ(item->shortcut().toString(), key) << item->text();
}

} // namespace
