// The keyboard: the File menu's keys, shown beside its items, Enter and Escape
// in the dialogs, Ctrl+F4 on the child windows, each pressed where the focus is
// and judged by what it did; Tab through a dialog.

#include "files/FileDialogs.h"
#include "frame/MDIForm1.h"
#include "support/Pixels.h"
#include "windows/dialogs/Form2.h"
#include "windows/dialogs/Form3.h"
#include "windows/dialogs/Form4.h"
#include "windows/dialogs/Form5.h"

#include <QAction>
#include <QFileDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <optional>

namespace {

class Keys : public FreshProgram
{
protected:
    void SetUp() override
    {
        FreshProgram::SetUp();
        Window<MDIForm1>().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window<MDIForm1>()));
    }
};

// Where a key goes: the focus, or the active window when nothing has it.
QWidget* keyTarget()
{
    return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
}

// The title of the file dialog a key brought up, which is then cancelled.
QString fileDialogTitle;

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
        {"Ctrl+F4 closes the image window", image, Qt::CTRL | Qt::Key_F4,
         [] { return !IsLoaded<Form1>() && IsLoaded<MDIForm1>(); }},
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
        if (order[i] == d.FSize)
            EXPECT_NE(d.FSize->grab().toImage(), unfocused) << "no sign of the focus";
    }
    QTest::keyClick(keyTarget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), order[0]) << "Tab from the last control";
    QTest::keyClick(keyTarget(), Qt::Key_Backtab, Qt::ShiftModifier);
    for (size_t i = std::size(order) - 1; i-- > 0;) {
        QTest::keyClick(keyTarget(), Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_EQ(QApplication::focusWidget(), order[i]) << "Shift+Tab to " << i;
    }
}

TEST_F(Keys, ShowBesideTheFileMenuItems)
{
    MDIForm1& main = Window<MDIForm1>();
    const std::pair<QAction*, const char*> items[] = {
        {main.mnuNew, "Ctrl+N"}, {main.mnuOpen, "Ctrl+O"}, {main.mnuSaveAs, "Ctrl+S"},
        {main.mnuEnd, "Ctrl+Q"}};
    for (const auto& [item, key] : items)
        EXPECT_EQ(item->shortcut().toString().toStdString(), key) << item->text().toStdString();
}

} // namespace
