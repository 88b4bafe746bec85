// The workspace after a large image window has gone: no empty scroll range is
// left, and the fresh image window comes back at the top-left.

#include "frame/MDIForm1.h"
#include "support/FreshProgram.h"

#include <QMdiArea>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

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

} // namespace
