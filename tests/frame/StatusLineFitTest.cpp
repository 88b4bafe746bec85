// The status line at the widths a desktop gives the main window, down to a
// 1366 x 768 screen at twice the scale (683 logical pixels), also while a load
// shows its progress and "Cancel": every widget lies whole inside the line,
// none over another, each as wide as its text asks; what gives way is a field
// of the pointer, the colour, the picture's size or the brush, never a
// control, the caption or the tool; and widened again, the line shows them all.

#include "support/FreshProgram.h"
#include "support/HeldJobs.h"
#include "support/TestPictures.h"

#include "core/tools/ToolTable.h"
#include "windows/controls/ElidedLabel.h"
#include "windows/controls/ScaleBox.h"

#include <QLabel>
#include <QProgressBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <optional>

namespace {

class StatusLineFit : public FreshProgram
{
protected:
    static MDIForm1& main() { return Window<MDIForm1>(); }
};

TEST_F(StatusLineFit, EveryWidgetShowsWholeAtAnyWidth)
{
    MDIForm1& m = main();
    QTemporaryDir dir;
    const QString picture = dir.filePath("picture.png");
    ASSERT_TRUE(MixedPicture(64, 48, 1).save(picture));
    // The fields at their widest.
    m.StatusPosition->setText("16384, 16384");
    m.StatusColor->setText("255, 255, 255  #FFFFFF");
    m.StatusPictureSize->setText("16384 x 16384");
    const QList<QWidget*> fields = {m.StatusPosition, m.StatusColor, m.StatusPictureSize, m.StatusBrushSize};
    const QList<QWidget*> controls = {m.StatusCaption, m.StatusTool,  m.StatusZoomOut, m.StatusScale,
                                      m.StatusZoomIn,  m.StatusFit,   m.StatusUndo,    m.StatusRedo};
    struct Case {
        int width;
        bool working; // a load under way, its progress shown
        bool allFields;
    };
    const Case cases[] = {
        {1366, false, true}, {683, false, false}, {683, true, false},
        {960, true, false},  {960, false, false}, {1366, false, true},
    };
    m.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << (c.working ? " working" : ""));
        std::optional<HeldJobs> held;
        if (c.working) {
            held.emplace();
            m.OpenPicture(picture);
            ASSERT_TRUE(QTest::qWaitFor([&] { return m.StatusProgress->isVisible(); }, 5000));
        }
        m.resize(c.width, 500);
        QStatusBar* line = m.statusBar();
        const auto laidOut = [&] {
            return m.width() == c.width && line->width() == c.width &&
                   m.StatusRedo->geometry().right() < line->width();
        };
        EXPECT_TRUE(QTest::qWaitFor(laidOut, 5000)) << "window " << m.width() << ", line " << line->width();
        QList<QWidget*> shown;
        for (QWidget* w : line->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (w->isVisible())
                shown.append(w);
        for (QWidget* w : controls)
            EXPECT_TRUE(shown.contains(w)) << w->accessibleName().toStdString() << w->toolTip().toStdString();
        if (c.working) {
            EXPECT_TRUE(shown.contains(m.StatusProgress));
            EXPECT_TRUE(shown.contains(m.StatusCancel));
            // Where there is the room, the work's name shows before any field.
            if (shown.contains(m.StatusPosition)) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return m.StatusProgress->text().startsWith("Open "); }, 5000))
                    << m.StatusProgress->text().toStdString();
            }
        }
        for (QWidget* w : fields) {
            if (c.allFields) {
                EXPECT_TRUE(shown.contains(w)) << w->toolTip().toStdString();
            }
        }
        for (QWidget* w : shown) {
            const std::string name = w->toolTip().toStdString();
            EXPECT_TRUE(line->rect().contains(w->geometry())) << name;
            for (QWidget* other : shown) {
                if (other != w) {
                    EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                        << name << " over " << other->toolTip().toStdString();
                }
            }
            const QFontMetrics metrics = w->fontMetrics();
            const auto* label = qobject_cast<QLabel*>(w);
            const int asks = w == m.StatusCaption    ? metrics.horizontalAdvance("xxxxxxxx")
                             : w == m.StatusTool     ? metrics.horizontalAdvance(LongestToolName())
                             : label                 ? metrics.horizontalAdvance(label->text())
                             : w == m.StatusProgress ? metrics.horizontalAdvance(m.StatusProgress->text())
                                                     : w->minimumSizeHint().width();
            EXPECT_GE(w->width(), asks) << name;
        }
        if (held) {
            held->Release();
            ASSERT_TRUE(WorkEnded());
        }
    }
}

} // namespace
