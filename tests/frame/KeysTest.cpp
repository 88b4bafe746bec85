// The keyboard: the File menu's keys, shown beside its items, and Enter and
// Escape in the dialogs, each pressed where the focus is and judged by what it did.

#include "files/FileDialogs.h"
#include "frame/MDIForm1.h"
#include "support/Pixels.h"
#include "windows/dialogs/Form2.h"
#include "windows/dialogs/Form3.h"
#include "windows/dialogs/Form4.h"

#include <QAction>
#include <QFileDialog>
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
        {"Enter in Text stamps the text", textDialog, Qt::Key_Return,
         [] { return IsLoaded<Form4>() && !PixelsOf(Window<Form1>().Pc->picture(), 0).empty(); }},
        {"Escape in Text does nothing", textDialog, Qt::Key_Escape,
         [] { return IsLoaded<Form4>() && imageUntouched(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget* window = c.open();
        QWidget* target = keyTarget();
        ASSERT_TRUE(target && (target == window || window->isAncestorOf(target)))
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
