#pragma once
// Each test gets a fresh run of the program: the windows come up as at
// start-up, and every window is gone again when the test ends.

#include "core/document/Document.h"
#include "frame/MDIForm1.h"
#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/image/Form1.h"

#include <QCoreApplication>
#include <QTest>
#include <gtest/gtest.h>

class FreshProgram : public testing::Test
{
protected:
    void SetUp() override { Window<Form1>(); }
    void TearDown() override
    {
        if (IsLoaded<MDIForm1>()) {
            EXPECT_TRUE(WorkEnded()) << "long work still ran when the test ended";
            Window<MDIForm1>().mnuEnd_Click();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Whether the long work the main window started (a load, a save, a command
    // on a large picture) has ended, waiting for it as the event loop runs.
    static bool WorkEnded() { return QTest::qWaitFor([] { return !Window<MDIForm1>().Working(); }, 60000); }
    // The image window's picture, brought back fresh if a test closed the window.
    static Picture& pc() { return Window<MDIForm1>().Image().picture(); }
};

// The same with the main window active, as for the keys and the focus.
class ActiveProgram : public FreshProgram
{
protected:
    void SetUp() override
    {
        FreshProgram::SetUp();
        Window<MDIForm1>().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window<MDIForm1>()));
    }
};
