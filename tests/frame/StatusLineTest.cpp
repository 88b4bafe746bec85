// The status line as a screen reader reads it, with the pointer at known
// places over the picture at several scales, after the colour under it has
// changed, and as the tool and the size bar change; and the current tool shown
// by its pressed toolbox button and the pointer over the canvas.

#include "core/tools/ToolTable.h"
#include "support/FreshProgram.h"
#include "windows/controls/ScaleBox.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace {

class StatusLine : public FreshProgram
{
protected:
    // The fields, and the scale box's value, as the accessibility bus hands
    // them out, between bars.
    static QString fields()
    {
        MDIForm1& main = Window<MDIForm1>();
        const auto name = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name); };
        return QStringList{name(main.StatusPosition), name(main.StatusColor),
                           name(main.StatusPictureSize),
                           QAccessible::queryAccessibleInterface(main.StatusScale)->text(QAccessible::Value),
                           name(main.StatusTool), name(main.StatusBrushSize)}
            .join(" | ");
    }

    // Waits for the line to say what is expected, and tells what it said.
    static QString once(const QString& expected)
    {
        (void)QTest::qWaitFor([&] { return fields() == expected; }, 10000);
        return fields();
    }

    static Canvas& view() { return *Window<Form1>().Pc; }
};

TEST_F(StatusLine, FollowsThePointerAtEveryScale)
{
    // Each pixel says where it is: red its x, green its y.
    QImage picture(240, 200, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x, y, 7));
    ASSERT_TRUE(pc().Replace("Open", picture));
    struct Case {
        int step;
        QPoint at; // on the canvas
        const char* expected;
    };
    const Case cases[] = {
        {7, {10, 20}, "10, 20 | 10, 20, 7  #0A1407 | 240 x 200 | 100% | Pencil | Size 5"},
        {11, {41, 82}, "10, 20 | 10, 20, 7  #0A1407 | 240 x 200 | 400% | Pencil | Size 5"},
        {8, {4, 4}, "2, 2 | 2, 2, 7  #020207 | 240 x 200 | 150% | Pencil | Size 5"},
        {3, {59, 49}, "236, 196 | 236, 196, 7  #ECC407 | 240 x 200 | 25% | Pencil | Size 5"},
        {6, {159, 1}, "238, 1 | 238, 1, 7  #EE0107 | 240 x 200 | 67% | Pencil | Size 5"},
    };
    for (const Case& c : cases) {
        Window<Form1>().Zoom(ViewSteps[c.step].scale, {}, {});
        QTest::mouseMove(&view(), c.at);
        EXPECT_EQ(once(c.expected), c.expected) << ViewSteps[c.step].percent;
    }
    // Off the picture: the pointer's fields are empty.
    QTest::mouseMove(Window<MDIForm1>().Picture1, QPoint(5, 5));
    const QString away = " |  | 240 x 200 | 67% | Pencil | Size 5";
    EXPECT_EQ(once(away), away);
}

TEST_F(StatusLine, FollowsTheColourUnderThePointer)
{
    QTest::mouseMove(&view(), QPoint(30, 40));
    const QString white = "30, 40 | 255, 255, 255  #FFFFFF | 200 x 200 | 100% | Pencil | Size 5";
    EXPECT_EQ(once(white), white);
    pc().PSet(30 * 15, 40 * 15, RGB(18, 52, 86));
    const QString drawn = "30, 40 | 18, 52, 86  #123456 | 200 x 200 | 100% | Pencil | Size 5";
    EXPECT_EQ(once(drawn), drawn);
    // "Undo colors" writes the negated colour value, whose low 24 bits stay.
    Window<MDIForm1>().RunFilter(FilterCommand::UndoColors);
    const QString negated = "30, 40 | 238, 203, 169  #EECBA9 | 200 x 200 | 100% | Pencil | Size 5";
    EXPECT_EQ(once(negated), negated);
    ASSERT_TRUE(pc().Resize("Size", QSize(20, 300))); // the pointer is off it now
    const QString off = " |  | 20 x 300 | 100% | Pencil | Size 5";
    EXPECT_EQ(once(off), off);
}

// The tool's name shows and no button stays pressed; the pointer is a cross
// for the drawing tools and a dropper for the colour picker.
TEST_F(StatusLine, ShowsTheCurrentTool)
{
    MDIForm1& main = Window<MDIForm1>();
    auto shown = [&](int tool) {
        for (const ToolRow& t : ToolRows)
            if (main.ToolButton(t.number)->isChecked() || main.ToolButton(t.number)->isDown())
                return false;
        const QString line = QString(" |  | 200 x 200 | 100% | ") + ToolRows[tool - 1].name + " | Size 5";
        return once(line) == line;
    };
    EXPECT_TRUE(shown(1));
    for (int tool : {5, 2, 7, 7, 6, 3, 4, 1}) {
        QTest::mouseClick(main.ToolButton(tool), Qt::LeftButton);
        EXPECT_TRUE(shown(tool)) << ToolRows[tool - 1].name;
        EXPECT_EQ(view().cursor().shape(), tool == 5 ? Qt::BitmapCursor : Qt::CrossCursor);
    }
    // No image window, no tool; a fresh one comes with its own.
    main.mnuEx_Click();
    EXPECT_EQ(fields(), " |  |  |  |  | Size 5");
    main.Command7->click();
    EXPECT_TRUE(shown(7));
    main.mnuEx_Click();
    main.mnuLR_Click();
    EXPECT_TRUE(shown(1));
}

TEST_F(StatusLine, ShowsTheSizeBarsValue)
{
    for (int value : {200, 1, 77}) {
        Window<MDIForm1>().CSize->setValue(value);
        EXPECT_EQ(fields(), " |  | 200 x 200 | 100% | Pencil | Size " + QString::number(value));
    }
}

} // namespace
