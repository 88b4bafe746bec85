// Undo and Redo from the keyboard: every user action is one step, taken back
// and given again exactly, whichever window has the focus.

#include "core/commands/FilterCommands.h"
#include "files/FileDialogs.h"
#include "frame/MDIForm1.h"
#include "tests/effects/Oracles.h"
#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/dialogs/Form2.h"
#include "windows/dialogs/Form3.h"
#include "windows/dialogs/Form4.h"
#include "windows/image/Form1.h"

#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

class UndoKeys : public FreshProgram
{
protected:
    void SetUp() override
    {
        FreshProgram::SetUp();
        MDIForm1& main = Window<MDIForm1>();
        main.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
        ASSERT_TRUE(pc().Replace("Open", MixedPicture(83, 59, 3)));
        Window<MDIForm1>().Settings.setColor(DrawingSettings::Primary, RGB(255, 0, 0));
        ASSERT_TRUE(scratch.isValid());
        main.ScratchFolders = {scratch.path()};
    }
    static QString undoName() { return pc().history()->undoName(); }
    // The key as the user presses it, in the window that has the focus.
    static void press(QWidget* focus, QKeyCombination key)
    {
        focus->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(focus->window()));
        focus->setFocus();
        QTest::keyClick(focus, key.key(), key.keyboardModifiers());
    }
    static void undo(QWidget* focus) { press(focus, Qt::CTRL | Qt::Key_Z); }
    static void redo(QWidget* focus) { press(focus, Qt::CTRL | Qt::SHIFT | Qt::Key_Z); }
    static void redoY(QWidget* focus) { press(focus, Qt::CTRL | Qt::Key_Y); }

    QTemporaryDir scratch;

    // A drag on the canvas with the left button: press, the moves, release.
    static void stroke(int tool, int size, std::initializer_list<QPointF> twips)
    {
        Window<MDIForm1>().ToolCommand_Click(tool);
        Window<MDIForm1>().CSize->setValue(size);
        Form1& image = Window<Form1>();
        const QPointF first = *twips.begin();
        image.Pc_MouseDown(1, 0, float(first.x()), float(first.y()));
        for (const QPointF& p : twips)
            image.Pc_MouseMove(1, 0, float(p.x()), float(p.y()));
        image.Pc_MouseUp(1, 0, float(first.x()), float(first.y()));
    }
};

// The New or Size dialog from its menu item, its bars set and "Ok" pressed.
template <class Dialog> void sizeAndOk(QAction* item, int width, int height)
{
    item->trigger();
    Window<Dialog>().WiS->setValue(width);
    Window<Dialog>().HeS->setValue(height);
    Window<Dialog>().Command1_Click();
}

QString pictureFile(const QTemporaryDir& folder)
{
    const QString path = folder.filePath("open.png");
    MixedPicture(120, 31, 8).save(path);
    return path;
}

TEST_F(UndoKeys, EveryActionIsOneStepBackAndForth)
{
    QTemporaryDir folder;
    const QString openPath = pictureFile(folder);
    struct Case {
        const char* name;
        const char* step; // what the history calls it
        std::function<void()> act;
    } cases[] = {
        {"pencil stroke", "Pencil", [] { stroke(1, 5, {{100, 100}, {700, 400}, {900, 100}}); }},
        {"spray stroke", "Spray", [] { stroke(7, 9, {{300, 300}, {900, 600}}); }},
        {"brush stroke with many moves", "Brush",
         [] {
             std::vector<QPointF> moves;
             for (int i = 0; i < 40; ++i)
                 moves.push_back(QPointF(60 + 25 * i, 300 + 9 * (i % 7)));
             Window<MDIForm1>().ToolCommand_Click(2);
             Window<MDIForm1>().CSize->setValue(12);
             Form1& image = Window<Form1>();
             image.Pc_MouseDown(1, 0, 60, 300);
             for (const QPointF& p : moves)
                 image.Pc_MouseMove(1, 0, float(p.x()), float(p.y()));
             image.Pc_MouseUp(1, 0, 60, 300);
         }},
        {"text stamp", "Text",
         [] {
             Form4& text = Window<Form4>();
             text.Text1->setText("Tintora");
             text.WiS->setValue(3);
             text.Command1_Click();
         }},
        {"a filter", "RED1", [] { Window<MDIForm1>().mnuRed->trigger(); }},
        {"a filter that is its own inverse", "Undo colors", [] { Window<MDIForm1>().mnuUndCol->trigger(); }},
        {"an effect", "Sea2 XY", [] { Window<MDIForm1>().mnuSea2->trigger(); }},
        {"a stamp", "Le Solei", [] { Window<MDIForm1>().mnuSolnce->trigger(); }},
        {"New", "New", [] { sizeAndOk<Form3>(Window<MDIForm1>().mnuNew, 40, 70); }},
        {"Open", "Open",
         [&] {
             const auto answer = AnswerFileDialog(openPath);
             Window<MDIForm1>().mnuOpen->trigger();
         }},
        {"Size grow", "Size", [] { sizeAndOk<Form2>(Window<MDIForm1>().mnuSize, 150, 90); }},
        {"Size shrink", "Size", [] { sizeAndOk<Form2>(Window<MDIForm1>().mnuSize, 20, 13); }},
    };
    for (const Case& c : cases) {
        const QImage before = pc().Image().copy();
        c.act();
        ASSERT_TRUE(WorkEnded()) << c.name; // Open reads the file off the window's thread
        const QImage after = pc().Image().copy();
        ASSERT_NE(FirstDifference(before, after), "") << c.name << " changed nothing";
        EXPECT_EQ(undoName(), c.step) << c.name;

        MDIForm1& main = Window<MDIForm1>();
        undo(&main);
        EXPECT_EQ(FirstDifference(pc().Image(), before), "") << c.name << ", undone";
        EXPECT_EQ(pc().history()->redoName(), c.step) << c.name;
        redo(Window<Form1>().Pc);
        EXPECT_EQ(FirstDifference(pc().Image(), after), "") << c.name << ", redone";
        undo(Window<Form1>().Pc);
        redoY(&main);
        EXPECT_EQ(FirstDifference(pc().Image(), after), "") << c.name << ", redone with Ctrl+Y";
    }
}

TEST_F(UndoKeys, ANewActionAfterUndoDropsWhatCouldHaveBeenRedone)
{
    MDIForm1& main = Window<MDIForm1>();
    main.mnuRed->trigger();
    undo(&main);
    main.mnuBlue->trigger();
    const QImage blue = pc().Image().copy();
    redo(&main);
    EXPECT_EQ(FirstDifference(pc().Image(), blue), "");
}

TEST_F(UndoKeys, ThePickerAndMovesWithoutAButtonMakeNoStep)
{
    MDIForm1& main = Window<MDIForm1>();
    main.mnuGreen->trigger();
    const QImage green = pc().Image().copy();
    stroke(5, 5, {{100, 100}, {300, 300}});
    Window<Form1>().Pc_MouseMove(0, 0, 500, 500);
    undo(&main);
    EXPECT_NE(FirstDifference(pc().Image(), green), ""); // the filter itself was undone
    redo(&main);
    EXPECT_EQ(FirstDifference(pc().Image(), green), "");
}

TEST_F(UndoKeys, ClosingTheImageWindowEndsItsHistory)
{
    MDIForm1& main = Window<MDIForm1>();
    main.mnuRed->trigger();
    main.mnuEx_Click();
    undo(&main);
    EXPECT_FALSE(IsLoaded<Form1>()); // no fresh window just to undo nothing
    main.mnuUndCol->trigger(); // a fresh image window, with a history of its own
    const QImage blank = Picture(200, 200).Image();
    undo(&main);
    undo(&main); // nothing older: the first window's filter is gone with it
    EXPECT_EQ(FirstDifference(pc().Image(), blank), "");
}

// After any action, and after its Undo, the picture's pixels are its own: the
// first stroke that follows writes into them as they are, instead of copying a
// picture that something else still holds (the "Sea2" holder, the clipboard).
TEST_F(UndoKeys, NoPictureIsLeftSharedForTheNextStrokeToCopy)
{
    MDIForm1& main = Window<MDIForm1>();
    struct Case {
        std::string name;
        QAction* key;
    };
    std::vector<Case> cases = {{"Sea2 XY", main.mnuSea2}, {"Undo of Sea2 XY", main.keyUndo}, {"Redo", main.keyRedo},
                               {"Ctrl+C", main.keyCopy},  {"Ctrl+V", main.keyPaste},          {"Undo of Ctrl+V", main.keyUndo}};
    for (const FilterCommandRow& row : FilterCommandRows()) {
        cases.push_back({row.caption, main.FilterItem(row.command)});
        cases.push_back({std::string("Undo of ") + row.caption, main.keyUndo});
    }
    for (const Case& c : cases) {
        c.key->trigger();
        EXPECT_TRUE(pc().Image().isDetached()) << c.name;
    }
}


} // namespace
