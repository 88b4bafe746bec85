// The workspace after a large image window has gone: no empty scroll range is
// left, and the fresh image window comes back at the top-left. The wheel's
// steps over it.

#include "frame/MDIForm1.h"
#include "support/FreshProgram.h"

#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace {

class Workspace : public FreshProgram {};

TEST_F(Workspace, ScrolledAwayImageWindowClosedLeavesTheOriginForTheNext)
{
    MDIForm1& main = Window<MDIForm1>();
    QScrollBar* across = main.ClientArea->horizontalScrollBar();
    QScrollBar* down = main.ClientArea->verticalScrollBar();
    ASSERT_TRUE(pc().Resize("Size", QSize(3000, 2500)));
    // The image window follows the canvas past the workspace.
    ASSERT_TRUE(QTest::qWaitFor([&] { return across->maximum() > 0 && down->maximum() > 0; }));
    across->setValue(across->maximum());
    down->setValue(down->maximum());

    main.mnuEx_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(across->maximum(), 0);
    EXPECT_EQ(down->maximum(), 0);

    main.Command1->click();
    EXPECT_EQ(Window<Form1>().Left(), 0);
    EXPECT_EQ(Window<Form1>().Top(), 0);
}

// A notch scrolls three lines of 20 pixels, whatever the size of the windows
// inside; fine steps add up to it, a touchpad's pixels are taken as they come.
TEST_F(Workspace, TheWheelScrollsThreeLinesANotch)
{
    MDIForm1& main = Window<MDIForm1>();
    QScrollBar* across = main.ClientArea->horizontalScrollBar();
    QScrollBar* down = main.ClientArea->verticalScrollBar();
    ASSERT_TRUE(pc().Resize("Size", QSize(4000, 3000)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return across->maximum() > 1000 && down->maximum() > 1000; }));
    struct Case {
        const char* what;
        QPoint angle, pixels;
        Qt::KeyboardModifiers mods;
        int turns;
        QPoint scrolled;
    };
    const Case cases[] = {
        {"a notch towards the user", {0, -120}, {}, Qt::NoModifier, 1, {0, 60}},
        {"a notch away", {0, 120}, {}, Qt::NoModifier, 1, {0, -60}},
        {"three notches", {0, -120}, {}, Qt::NoModifier, 3, {0, 180}},
        {"Shift and a notch", {0, -120}, {}, Qt::ShiftModifier, 1, {60, 0}},
        {"a tilt to the right", {-120, 0}, {}, Qt::NoModifier, 1, {60, 0}},
        {"eight fine steps of a smooth wheel", {0, -15}, {}, Qt::NoModifier, 8, {0, 60}},
        {"a touchpad's pixels", {0, -56}, {0, -7}, Qt::NoModifier, 1, {0, 7}},
        {"Ctrl and a notch", {0, -120}, {}, Qt::ControlModifier, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        across->setValue(500);
        down->setValue(500);
        for (int i = 0; i < c.turns; ++i) {
            QWheelEvent turn(QPointF(300, 200), main.ClientArea->mapToGlobal(QPointF(300, 200)),
                             c.pixels, c.angle, Qt::NoButton, c.mods, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(main.ClientArea->viewport(), &turn);
        }
        EXPECT_EQ(QPoint(across->value(), down->value()) - QPoint(500, 500), c.scrolled) << c.what;
    }
}

} // namespace
