// The image window's view scale from the keyboard and from Ctrl and the wheel:
// a table of steps, the ends of the range, the picture point that stays under
// the pointer, the scale at which the window fits the workspace; and the scale
// is the view's alone.

#include "support/FreshProgram.h"
#include "support/TestPictures.h"

#include "core/view/ViewScale.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QWheelEvent>
#include <cmath>

namespace {

class ViewKeys : public ActiveProgram
{
protected:
    static Canvas& view() { return *Window<Form1>().Pc; }
    static int step() { return StepOf(view().scale()); }
    static void setStep(int step) { Window<Form1>().Zoom(ViewSteps[step].scale, {}, {}); }

    // Ctrl and the wheel turned by angle eighths of a degree over the canvas
    // point at. From the window system the turn reaches the image window
    // through the canvas, which leaves it; sent by hand, straight.
    static void ctrlWheel(QPoint at, int angle)
    {
        QWheelEvent turn(at, view().mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton,
                         Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&Window<Form1>(), &turn); // the canvas lies at its 0, 0
    }
};

TEST_F(ViewKeys, StepTheScale)
{
    struct Case {
        const char* what;
        int from;
        std::function<void()> act;
        int to;
    };
    auto key = [](Qt::Key k, Qt::KeyboardModifiers mods = Qt::ControlModifier) {
        return [=] { QTest::keyClick(&Window<MDIForm1>(), k, mods); };
    };
    const QPoint over(37, 23);
    auto wheel = [&](int angle) { return [=] { ctrlWheel(over, angle); }; };
    const Case cases[] = {
        {"Ctrl+= from 100 %", 7, key(Qt::Key_Equal), 8},
        {"Ctrl++ from 100 %", 7, key(Qt::Key_Plus), 8},
        {"Ctrl and keypad + from 150 %", 8, key(Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier), 9},
        {"Ctrl+- from 100 %", 7, key(Qt::Key_Minus), 6},
        {"Ctrl+- from 33 %", 4, key(Qt::Key_Minus), 3},
        {"Ctrl+- at 3 %", 0, key(Qt::Key_Minus), 0},
        {"Ctrl+= at 3200 %", 17, key(Qt::Key_Equal), 17},
        {"Ctrl+0 from 400 %", 11, key(Qt::Key_0), 7},
        {"Ctrl+0 from 3 %", 0, key(Qt::Key_0), 7},
        {"a notch up", 7, wheel(120), 8},
        {"a notch down", 7, wheel(-120), 6},
        {"two notches at once", 7, wheel(240), 9},
        {"half a notch", 7, wheel(60), 7},
        {"two halves", 7, [&] { ctrlWheel(over, 60); ctrlWheel(over, 60); }, 8},
        {"a notch up at 3200 %", 17, wheel(120), 17},
        {"a notch down at 3 %", 0, wheel(-120), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setStep(c.from);
        c.act();
        EXPECT_EQ(step(), c.to);
        EXPECT_EQ(view().size(), ViewSize(view().picture().size(), view().scale()));
        TearDown();
        SetUp();
    }
}

// The picture point under the pointer when the wheel is first turned stays in
// the screen pixel under it, step after step, all the way in and back out.
TEST_F(ViewKeys, CtrlWheelKeepsThePointUnderThePointer)
{
    ASSERT_TRUE(pc().Resize("Size", QSize(120, 90)));
    Window<Form1>().Timer1_Timer();
    const QPoint global = view().mapToGlobal(QPoint(53, 29));
    const QPointF point(53.5, 29.5); // the centre of that pixel, in picture pixels
    auto under = [&] { return view().mapFromGlobal(global); };
    for (int angle : {120, -120}) {
        for (int i = 0; i < ViewStepCount; ++i) {
            ctrlWheel(under(), angle);
            const ViewScale s = view().scale();
            EXPECT_EQ(under(), QPoint(int(std::floor(point.x() * s.num / s.den)),
                                      int(std::floor(point.y() * s.num / s.den))))
                << "at " << ViewSteps[step()].percent;
        }
        EXPECT_EQ(step(), angle > 0 ? ViewStepCount - 1 : 0);
    }
}

// Ctrl+9 takes the largest scale, a step or none, at which the whole image
// window fits in the workspace, and moves the window to its top-left corner:
// the window fits and fills the workspace across or down. From there the keys
// go to the next step.
TEST_F(ViewKeys, CtrlNineFitsTheWindowInTheWorkspace)
{
    MDIForm1& main = Window<MDIForm1>();
    QWidget* frame = Window<Form1>().parentWidget();
    const QSize room = main.ClientArea->maximumViewportSize();
    const QSize border = frame->size() - Window<Form1>().size();
    const QSize exact = room - border; // a picture that fits at 100 % and no larger
    struct Case {
        QSize picture;
        ViewScale scale;
        const char* out;
        const char* in;
    };
    const Case cases[] = {
        {exact, {1, 1}, "67%", "150%"},
        {exact + QSize(1, 0), {exact.width(), exact.width() + 1}, "67%", "100%"},
        {exact + QSize(0, exact.height()), {1, 2}, "33%", "67%"},
        {QSize(exact.width() / 2, exact.height() / 2), {2, 1}, "150%", "300%"},
        {QSize(3, 2), {32, 1}, "2400%", "3200%"}, // fits larger still: the largest scale
        {QSize(exact.width() * 32, 1), {1, 32}, "3%", "6%"},
        {QSize(1, exact.height() * 33), {1, 32}, "3%", "6%"}, // too long even at 3 %: the smallest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.picture));
        ASSERT_TRUE(pc().Resize("Size", c.picture));
        Window<Form1>().setLeft(room.width() / 2 * 15); // well away from the corner
        QTest::keyClick(&main, Qt::Key_9, Qt::ControlModifier);
        const ViewScale s = view().scale();
        EXPECT_EQ(QString("%1/%2").arg(s.num).arg(s.den), QString("%1/%2").arg(c.scale.num).arg(c.scale.den));
        EXPECT_EQ(frame->pos(), QPoint());
        if (s != SmallestScale && s != LargestScale) {
            EXPECT_TRUE(QRect(QPoint(), room).contains(frame->geometry()));
            EXPECT_TRUE(frame->width() == room.width() || frame->height() == room.height());
        }
        QTest::keyClick(&main, Qt::Key_Minus, Qt::ControlModifier);
        EXPECT_EQ(PercentText(view().scale()), c.out);
        QTest::keyClick(&main, Qt::Key_9, Qt::ControlModifier);
        QTest::keyClick(&main, Qt::Key_Equal, Qt::ControlModifier);
        EXPECT_EQ(PercentText(view().scale()), c.in);
    }
}

// The scale stays through what changes the picture, and the picture stays in
// picture pixels whatever the scale; a fresh image window starts at 100 %.
TEST_F(ViewKeys, TheScaleIsTheViewsAlone)
{
    setStep(11); // 400 %
    pc().PSet(15, 15, RGB(255, 0, 0));
    ASSERT_TRUE(pc().Resize("Size", QSize(30, 20)));
    Window<MDIForm1>().RunFilter(FilterCommand::UndoColors);
    EXPECT_TRUE(pc().Undo());
    EXPECT_EQ(step(), 11);
    EXPECT_EQ(pc().size(), QSize(30, 20));
    EXPECT_EQ(pc().Width(), 450);
    EXPECT_EQ(pc().Point(15, 15), RGB(255, 0, 0));
    EXPECT_EQ(view().size(), QSize(120, 80));
    (void)QTest::qWaitFor([] { return Window<Form1>().size() == QSize(120, 80); }); // the window's tick
    EXPECT_EQ(Window<Form1>().size(), QSize(120, 80));
    EXPECT_EQ(Window<Form1>().Width(), 120 * 15 + 100);

    Window<MDIForm1>().mnuEx_Click();
    EXPECT_EQ(step(), 7);
    EXPECT_EQ(view().size(), QSize(200, 200));
}

// What the canvas paints: at 400 % every picture pixel a square of 4 x 4, at
// 25 % each screen pixel within one of the mean of its 4 x 4.
TEST_F(ViewKeys, TheCanvasPaintsThePictureAtTheScale)
{
    ASSERT_TRUE(pc().Replace("Open", MixedPicture(24, 12, 8)));
    const QImage picture = pc().Image();
    setStep(11);
    const QImage large = view().grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(FirstDifference(large, picture.scaled(96, 48, Qt::IgnoreAspectRatio,
                                                     Qt::FastTransformation)),
              "");
    setStep(3);
    const QImage small = view().grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(small.size(), QSize(6, 3));
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 6; ++x)
            for (int shift : {0, 8, 16}) {
                int sum = 0;
                for (int j = 0; j < 4; ++j)
                    for (int i = 0; i < 4; ++i)
                        sum += int(picture.pixel(4 * x + i, 4 * y + j) >> shift) & 0xff;
                EXPECT_NEAR(int(small.pixel(x, y) >> shift) & 0xff, sum / 16.0, 1.0)
                    << x << ", " << y;
            }
}

} // namespace
