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
        if (IsLoaded<MDIForm1>())
            Window<MDIForm1>().mnuEnd_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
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
