// The desktop's colours hold: the active child window's caption is written in
// the colour the desktop gives for text on its highlight, whatever the highlight.

#include "frame/MDIForm1.h"
#include "windows/Forms.h"
#include "windows/dialogs/Form4.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The desktop gives its colours as the program starts.
TEST(DesktopColours, TheActiveCaptionIsWrittenInHighlightedText)
{
    struct Case {
        const char* what;
        QColor highlight, highlightedText;
    } cases[] = {
        {"Fusion's own", QColor(48, 140, 198), Qt::white},
        {"high contrast", Qt::yellow, Qt::black},
        {"light blue", QColor(160, 200, 255), QColor(0, 0, 90)},
    };
    const QPalette desktop = QApplication::palette();
    for (const Case& c : cases) {
        QPalette colours = desktop;
        colours.setColor(QPalette::Highlight, c.highlight);
        colours.setColor(QPalette::HighlightedText, c.highlightedText);
        QApplication::setPalette(colours);
        Window<MDIForm1>().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window<MDIForm1>()));
        auto* frame = qobject_cast<QMdiSubWindow*>(Window<Form4>().parentWidget());
        ASSERT_TRUE(frame);
        ASSERT_TRUE(QTest::qWaitFor(
            [frame] { return Window<MDIForm1>().ClientArea->activeSubWindow() == frame; }));
        const QImage shot = frame->grab().toImage();
        // The caption is centred in the bar above the window.
        const int bar = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
        int written = 0;
        for (int y = 0; y < bar; ++y)
            for (int x = shot.width() / 4; x < shot.width() * 3 / 4; ++x)
                written += QColor(shot.pixel(x, y)) == c.highlightedText;
        EXPECT_GT(written, 10) << c.what;
        Window<MDIForm1>().mnuEnd_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QApplication::setPalette(desktop);
}

} // namespace
