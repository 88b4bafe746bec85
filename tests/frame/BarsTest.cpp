// The bars: tooltips that show their values, the keys that step a focused bar
// and the digits that set it, the focus a click gives, the wheel over a bar, a
// click on its track and a drag of its thumb.

#include "frame/MDIForm1.h"
#include "support/FreshProgram.h"
#include "windows/dialogs/Form2.h"
#include "windows/dialogs/Form3.h"
#include "windows/dialogs/Form4.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <type_traits>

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
        {[] { return Window<MDIForm1>().CSize; }, "Brush size and strength: 5 ([ and ])", 200,
         "Brush size and strength: 200 ([ and ])"},
        {[] { return Window<Form4>().FSize; }, "Font size: 8 pt", 72, "Font size: 72 pt"},
        // What Ok does with the proposed size: a crop or more room, never a scaling.
        {[] { return Window<Form2>().KU; },
         "Proposed size: 100 % of the size the dialog opened with; Ok crops or extends the picture "
         "to it, never scales it",
         15,
         "Proposed size: 150 % of the size the dialog opened with; Ok crops or extends the picture "
         "to it, never scales it"},
    };
    for (const Case& c : cases) {
        QScrollBar* bar = c.bar();
        EXPECT_EQ(bar->toolTip(), c.atFirst);
        bar->setValue(c.value);
        EXPECT_EQ(bar->toolTip(), c.then);
    }
}

// The New dialog's width 1 to 1024, the text dialog's font size 8 to 72 (a
// change only when the thumb is let go), the Size dialog's scale 1 to 20, which
// sets the sizes it proposes: a page is a tenth of the range.
QScrollBar* newWidth() { return Window<Form3>().WiS; }
QScrollBar* fontSize() { return Window<Form4>().FSize; }
QScrollBar* scale() { return Window<Form2>().KU; }
// The size bar runs 1 at the top to 200 at the bottom.
QScrollBar* brushSize() { return Window<MDIForm1>().CSize; }

// Where a part of the bar lies as it stands.
QRect partOf(QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

TEST_F(Bars, KeysStepAFocusedBar)
{
    struct Case {
        const char* what;
        QScrollBar* (*bar)();
        int from;
        Qt::Key key;
        int to;
    };
    const Case cases[] = {
        {"Right", newWidth, 10, Qt::Key_Right, 11},
        {"Left", newWidth, 10, Qt::Key_Left, 9},
        {"Down", newWidth, 10, Qt::Key_Down, 11},
        {"Up", newWidth, 10, Qt::Key_Up, 9},
        {"Page Down", newWidth, 10, Qt::Key_PageDown, 112},
        {"Page Up", newWidth, 500, Qt::Key_PageUp, 398},
        {"Page Up near the end", newWidth, 50, Qt::Key_PageUp, 1},
        {"Home", newWidth, 500, Qt::Key_Home, 1},
        {"End", newWidth, 500, Qt::Key_End, 1024},
        {"Right on the font size", fontSize, 8, Qt::Key_Right, 9},
        {"Page Down on the font size", fontSize, 8, Qt::Key_PageDown, 14},
        {"End on the font size", fontSize, 8, Qt::Key_End, 72},
        {"Page Down on the scale", scale, 10, Qt::Key_PageDown, 12},
        {"Left on the scale", scale, 10, Qt::Key_Left, 9},
        {"Down on the size", brushSize, 5, Qt::Key_Down, 6},
        {"Up on the size", brushSize, 5, Qt::Key_Up, 4},
        {"Right on the size", brushSize, 5, Qt::Key_Right, 6},
        {"Left on the size", brushSize, 5, Qt::Key_Left, 4},
        {"Page Down on the size", brushSize, 5, Qt::Key_PageDown, 25},
        {"Page Up on the size", brushSize, 50, Qt::Key_PageUp, 30},
        {"Page Up near the top of the size", brushSize, 10, Qt::Key_PageUp, 1},
        {"Home on the size", brushSize, 50, Qt::Key_Home, 1},
        {"End on the size", brushSize, 50, Qt::Key_End, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QScrollBar* bar = c.bar();
        bar->setValue(c.from);
        QTest::keyClick(bar, c.key);
        EXPECT_EQ(bar->value(), c.to);
    }
    // The scale's keys propose new sizes, as a click on it does.
    EXPECT_EQ(Window<Form2>().WiS->value(), 180);
    EXPECT_EQ(Window<Form2>().HeS->value(), 180);
}

// A focused size, font-size or position bar takes typed digits as a number as
// it is typed, its label following; kept to the bar's range; a pause of more
// than a second starts a new number. The scale bar and the toolbox's size bar
// leave digits alone (they choose tools).
TEST_F(Bars, SizeAndPositionBarsTakeTypedNumbers)
{
    struct Case {
        const char* what;
        std::function<QScrollBar*()> bar;
        const char* typed; // a space: a pause of a second and a half
        int value;
        std::function<QString()> shown;
        const char* shows;
    };
    const auto label = [](auto form, QLabel* BarLabels::*which) {
        return [which] { return (Window<typename decltype(form)::type>().*which)->text(); };
    };
    const std::type_identity<Form3> newImage;
    const std::type_identity<Form2> size;
    const std::type_identity<Form4> text;
    const Case cases[] = {
        {"800 as the new width", [] { return Window<Form3>().WiS; }, "800", 800, label(newImage, &BarLabels::Label1), "800"},
        {"8000 is the largest width", [] { return Window<Form3>().WiS; }, "8000", 1024, label(newImage, &BarLabels::Label1), "1024"},
        // The bar held 2 already: no change, and a label shows changes only.
        {"1 is below the smallest height", [] { return Window<Form3>().HeS; }, "1", 2, label(newImage, &BarLabels::Label2), ""},
        {"10 as the new height", [] { return Window<Form3>().HeS; }, "10", 10, label(newImage, &BarLabels::Label2), "10"},
        {"a pause starts a new number", [] { return Window<Form2>().WiS; }, "12 3", 3, label(size, &BarLabels::Label1), "3"},
        {"060 as the size's height", [] { return Window<Form2>().HeS; }, "060", 60, label(size, &BarLabels::Label2), "60"},
        {"24 as the font size", [] { return Window<Form4>().FSize; }, "24", 24,
         [] { return Window<Form4>().FSize->toolTip(); }, "Font size: 24 pt"},
        {"1000 as the left", [] { return Window<Form4>().WiS; }, "1000", 1000, label(text, &BarLabels::Label1), "1000"},
        {"999 beyond the top's range", [] { return Window<Form4>().HeS; }, "999", 768, label(text, &BarLabels::Label2), "768"},
        {"the scale bar takes none", [] { return Window<Form2>().KU; }, "5", 10, label(size, &BarLabels::Label1), "200"},
        {"the toolbox's size bar takes none", [] { return Window<MDIForm1>().CSize; }, "7", 5,
         [] { return Window<MDIForm1>().CSize->toolTip(); }, "Brush size and strength: 5 ([ and ])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QScrollBar* bar = c.bar();
        bar->setFocus();
        ulong time = 5000;
        for (const char* k = c.typed; *k; ++k, time += 300) {
            if (*k == ' ') {
                time += 1500;
                continue;
            }
            const auto key = Qt::Key(Qt::Key_0 + (*k - '0'));
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(QChar(*k)));
            press.setTimestamp(time);
            QCoreApplication::sendEvent(bar, &press);
        }
        EXPECT_EQ(bar->value(), c.value);
        EXPECT_EQ(c.shown(), c.shows);
        TearDown();
        SetUp();
    }
}

// A click on a dialog's bar gives it the keys, as Tab does; on the toolbox's
// size bar it leaves them where they were.
TEST_F(Bars, AClickOnADialogsBarGivesItTheKeys)
{
    Window<MDIForm1>().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window<MDIForm1>()));
    for (QScrollBar* bar : {Window<Form3>().WiS, Window<Form4>().FSize, Window<Form2>().KU}) {
        Window<Form3>().Text1->setFocus();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, partOf(bar, QStyle::SC_ScrollBarAddPage).center());
        EXPECT_TRUE(bar->hasFocus()) << bar->accessibleName();
    }
    Window<Form3>().Text1->setFocus();
    QTest::mouseClick(brushSize(), Qt::LeftButton, Qt::NoModifier,
                      partOf(brushSize(), QStyle::SC_ScrollBarAddPage).center());
    EXPECT_TRUE(Window<Form3>().Text1->hasFocus());
}

// One notch is one step, whatever the system's lines per notch; a touchpad's
// small turns add up to notches.
TEST_F(Bars, EachNotchOfTheWheelStepsByOne)
{
    const auto turn = [](QScrollBar* bar, QPoint delta) {
        QWheelEvent wheel(QPointF(5, 5), bar->mapToGlobal(QPointF(5, 5)), QPoint(), delta,
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(bar, &wheel);
        return bar->value();
    };
    QScrollBar* size = brushSize();
    EXPECT_EQ(turn(size, {0, -120}), 6); // towards the bottom, the larger sizes
    EXPECT_EQ(turn(size, {0, -120}), 7);
    EXPECT_EQ(turn(size, {0, 120}), 6);
    EXPECT_EQ(turn(size, {0, -240}), 8);

    QScrollBar* width = newWidth();
    width->setValue(100);
    EXPECT_EQ(turn(width, {0, -120}), 101);
    EXPECT_EQ(turn(width, {-120, 0}), 102); // sideways, to the right
    EXPECT_EQ(turn(width, {0, -40}), 102);
    EXPECT_EQ(turn(width, {0, -40}), 102);
    EXPECT_EQ(turn(width, {0, -40}), 103);

    EXPECT_EQ(turn(fontSize(), {0, -120}), 9);
    EXPECT_EQ(turn(scale(), {0, 120}), 9);
    EXPECT_EQ(Window<Form2>().WiS->value(), 180);
}

// A click on the track beyond the thumb moves a page, on the text dialog's bars too.
TEST_F(Bars, AClickOnTheTrackMovesAPage)
{
    struct Case {
        QScrollBar* (*bar)();
        int to;
    };
    const Case cases[] = {
        {brushSize, 25},
        {fontSize, 14},
        {[] { return Window<Form4>().WiS; }, 102},
        {newWidth, 103},
    };
    for (const Case& c : cases) {
        QScrollBar* bar = c.bar();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                          partOf(bar, QStyle::SC_ScrollBarAddPage).center());
        EXPECT_EQ(bar->value(), c.to) << bar->accessibleName();
    }
}

// A drag along the whole track sweeps the whole range, also on the size bar,
// whose thumb, at the style's shortest, leaves itself little of the track to
// travel: the value follows the pointer in proportion and comes back with it.
TEST_F(Bars, ADragMovesTheValueInProportion)
{
    struct Case {
        QScrollBar* (*bar)();
        int from;
    };
    const Case cases[] = {{brushSize, 8}, {newWidth, 100}, {fontSize, 8}};
    for (const Case& c : cases) {
        QScrollBar* bar = c.bar();
        SCOPED_TRACE(bar->accessibleName());
        bar->setValue(c.from);
        const QRect thumb = partOf(bar, QStyle::SC_ScrollBarSlider);
        const QRect track = partOf(bar, QStyle::SC_ScrollBarGroove);
        const bool across = bar->orientation() == Qt::Horizontal;
        const int length = across ? track.width() : track.height();
        const auto along = [&](int pixels) {
            return thumb.center() + (across ? QPoint(pixels, 0) : QPoint(0, pixels));
        };
        const int range = bar->maximum() - bar->minimum();
        QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, thumb.center());
        const struct {
            int pixels;
            int value;
        } moves[] = {
            {length / 4, c.from + range / 4}, // a quarter of the track, a quarter of the range
            {0, c.from},
            {length, bar->maximum()},
        };
        for (const auto& m : moves) {
            QMouseEvent move(QEvent::MouseMove, along(m.pixels), bar->mapToGlobal(along(m.pixels)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(bar, &move);
            EXPECT_NEAR(bar->sliderPosition(), m.value, 1) << m.pixels << " pixels";
        }
        QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, along(length));
        EXPECT_EQ(bar->value(), bar->maximum());
    }
}

} // namespace
