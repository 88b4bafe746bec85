// The status line's controls for the mouse, found by their accessible names
// as a screen reader finds them and pressed with the mouse: zoom out and in,
// fit, undo and redo, each with its key in its tooltip and Undo and Redo
// naming the step; the scale box taking a step, "Fit" or a typed percentage
// and following every change of the scale at once; the caption field.

#include "core/commands/FilterCommands.h"
#include "support/FreshProgram.h"
#include "support/TestPictures.h"
#include "windows/controls/ElidedLabel.h"
#include "windows/controls/ScaleBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QApplication>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>
#include <functional>

namespace {

class StatusControls : public ActiveProgram
{
protected:
    // The control of that role and name among the status line's, as the
    // accessibility tree hands it out.
    static QWidget* control(QAccessible::Role role, const QString& name)
    {
        std::function<QWidget*(QAccessibleInterface*)> search = [&](QAccessibleInterface* node) -> QWidget* {
            if (node->role() == role && node->text(QAccessible::Name) == name)
                return qobject_cast<QWidget*>(node->object());
            for (int i = 0; i < node->childCount(); ++i)
                if (QWidget* found = search(node->child(i)))
                    return found;
            return nullptr;
        };
        return search(QAccessible::queryAccessibleInterface(Window<MDIForm1>().statusBar()));
    }
    static QWidget* button(const char* name) { return control(QAccessible::Button, name); }
    static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
    static QString scaleShown() { return Window<MDIForm1>().StatusScale->currentText(); }
    static ViewScale scale() { return Window<Form1>().Pc->scale(); }
    // The tooltip once the history's change has reached the status line.
    static QString tipOnceShown(QWidget* w, const char* expected)
    {
        (void)QTest::qWaitFor([&] { return w->toolTip() == expected; }, 10000);
        return w->toolTip();
    }
};

TEST_F(StatusControls, EachButtonDoesWhatItsKeyDoes)
{
    ASSERT_TRUE(pc().Replace("Open", MixedPicture(300, 200, 2)));
    const QImage opened = pc().Image().copy();
    struct Case {
        const char* name;
        const char* tip;
        std::function<bool()> done;
    };
    const Case cases[] = {
        {"Zoom out", "Zoom out (Ctrl+-)", [] { return scale() == ViewScale{2, 3}; }},
        {"Zoom in", "Zoom in (Ctrl++)", [] { return scale() == ViewScale{1, 1}; }},
        {"Fit", "Fit (Ctrl+9)",
         [] { return scale() != ViewScale{1, 1} && Window<Form1>().parentWidget()->pos() == QPoint(); }},
    };
    for (const Case& c : cases) {
        QWidget* b = button(c.name);
        ASSERT_TRUE(b) << c.name;
        EXPECT_EQ(b->toolTip(), c.tip);
        click(b);
        EXPECT_TRUE(c.done()) << c.name << " left " << scale().num << "/" << scale().den;
    }

    // The history's buttons name the step they would take; with none they are off.
    QWidget* undo = button("Undo");
    QWidget* redo = button("Redo");
    ASSERT_TRUE(undo && redo);
    EXPECT_EQ(tipOnceShown(undo, "Undo Open (Ctrl+Z)"), "Undo Open (Ctrl+Z)");
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(redo->toolTip(), "Redo (Ctrl+Shift+Z)");
    Window<MDIForm1>().RunFilter(FilterCommand::Red);
    const QImage red = pc().Image().copy();
    EXPECT_EQ(tipOnceShown(undo, "Undo RED1 (Ctrl+Z)"), "Undo RED1 (Ctrl+Z)");
    click(undo);
    EXPECT_EQ(FirstDifference(pc().Image(), opened), "");
    EXPECT_EQ(tipOnceShown(undo, "Undo Open (Ctrl+Z)"), "Undo Open (Ctrl+Z)");
    EXPECT_EQ(tipOnceShown(redo, "Redo RED1 (Ctrl+Shift+Z)"), "Redo RED1 (Ctrl+Shift+Z)");
    ASSERT_TRUE(redo->isEnabled());
    click(redo);
    EXPECT_EQ(FirstDifference(pc().Image(), red), "");
    EXPECT_EQ(tipOnceShown(redo, "Redo (Ctrl+Shift+Z)"), "Redo (Ctrl+Shift+Z)");
    EXPECT_FALSE(redo->isEnabled());

    // A stroke's step is kept on the release, which changes no pixel.
    Canvas& view = *Window<Form1>().Pc;
    QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(&view, QPoint(20, 9));
    QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(20, 9));
    EXPECT_EQ(tipOnceShown(undo, "Undo Pencil (Ctrl+Z)"), "Undo Pencil (Ctrl+Z)");

    // No image window: nothing to zoom or undo, and no fresh window for it.
    Window<MDIForm1>().mnuEx_Click();
    for (const char* name : {"Zoom out", "Zoom in", "Fit", "Undo", "Redo"})
        EXPECT_FALSE(button(name)->isEnabled()) << name;
    EXPECT_EQ(undo->toolTip(), "Undo (Ctrl+Z)");
    EXPECT_FALSE(IsLoaded<Form1>());
}

// A step or "Fit" from the list, a percentage typed; what is no scale leaves
// the scale. Afterwards the keys are the window's again.
TEST_F(StatusControls, TheScaleBoxTakesAStepFitOrATypedPercentage)
{
    ASSERT_TRUE(pc().Resize("Size", QSize(3000, 2000)));
    QComboBox* box = Window<MDIForm1>().StatusScale;
    struct Case {
        const char* what;
        std::function<void()> choose;
        std::function<bool()> done;
        const char* shows; // empty: whatever the fitted scale is
    };
    const auto pick = [box](const char* item) {
        return [box, item] {
            // The arrow at the box's right end opens the list.
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 6, box->height() / 2));
            QAbstractItemView* list = box->view();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
            // The item taken with Enter: a click on the list is ignored while
            // the click that opened it may still come.
            list->setCurrentIndex(list->model()->index(box->findText(item), 0));
            QTest::keyClick(list, Qt::Key_Return);
        };
    };
    const auto type = [box](const char* text) {
        return [box, text] {
            click(box);
            box->lineEdit()->selectAll();
            QTest::keyClicks(box->lineEdit(), text);
            QTest::keyClick(box->lineEdit(), Qt::Key_Return);
        };
    };
    const Case cases[] = {
        {"the step 400 % from the list", pick("400%"), [] { return scale() == ViewScale{4, 1}; }, "400%"},
        {"Fit from the list", pick("Fit"),
         [] { return scale() < ViewScale{1, 2} && Window<Form1>().parentWidget()->pos() == QPoint(); }, ""},
        {"28 typed", type("28"), [] { return scale() == ViewScale{7, 25}; }, "28%"},
        {"33 % typed, the step", type("33 %"), [] { return scale() == ViewScale{1, 3}; }, "33%"},
        {"12,5 typed", type("12,5"), [] { return scale() == ViewScale{1, 8}; }, "12.5%"},
        {"fit typed", type("fit"), [] { return scale() < ViewScale{1, 2}; }, ""},
        {"5000 typed: the largest", type("5000"), [] { return scale() == LargestScale; }, "3200%"},
        {"words typed leave the scale", type("big"), [] { return scale() == LargestScale; }, "3200%"},
        {"0 typed leaves the scale", type("0"), [] { return scale() == LargestScale; }, "3200%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.choose();
        EXPECT_TRUE(c.done()) << scale().num << "/" << scale().den;
        EXPECT_EQ(scaleShown(), *c.shows ? QString(c.shows) : PercentText(scale()));
        EXPECT_FALSE(box->hasFocus());
    }
}

// Tab reaches the box from the image window, its text selected so that typing
// replaces it; Enter takes the typed scale and gives the keys back to the
// window. Up and Down (and the wheel, a notch away up the list) go to the
// next step, from a scale between the steps too, and leave the keys in the
// box, the new scale selected.
TEST_F(StatusControls, TheKeysReachTheScaleBoxAndSetIt)
{
    ASSERT_TRUE(pc().Resize("Size", QSize(3000, 2000)));
    ScaleBox* box = Window<MDIForm1>().StatusScale;
    QWidget* image = Window<Form1>().parentWidget();
    const auto key = [box](Qt::Key k) { return [box, k] { QTest::keyClick(box, k); }; };
    const auto turn = [box](int notches) {
        return [box, notches] {
            const QPointF at = box->rect().center();
            QWheelEvent wheel(at, box->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(box, &wheel);
        };
    };
    struct Case {
        const char* what;
        std::function<void()> press;
        ViewScale to;
        QWidget* keys; // what has them afterwards
    };
    const Case cases[] = {
        {"28 typed, Enter", [box] { QTest::keyClicks(box, "28"); QTest::keyClick(box, Qt::Key_Return); },
         {7, 25}, image},
        {"Down from between the steps", key(Qt::Key_Down), {1, 3}, box},
        {"Page Down", key(Qt::Key_PageDown), {1, 2}, box},
        {"Up", key(Qt::Key_Up), {1, 3}, box},
        {"Page Up", key(Qt::Key_PageUp), {1, 4}, box},
        {"a notch away", turn(1), {1, 8}, box},
        {"two notches towards the user", turn(-2), {1, 3}, box},
    };
    image->setFocus();
    QTest::keyClick(image, Qt::Key_Tab);
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(box->lineEdit()->selectedText(), "100%");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.press();
        EXPECT_EQ(scale(), c.to) << scale().num << "/" << scale().den;
        EXPECT_EQ(scaleShown(), PercentText(c.to));
        EXPECT_EQ(QApplication::focusWidget(), c.keys);
        if (c.keys == box) {
            EXPECT_EQ(box->lineEdit()->selectedText(), PercentText(c.to)) << "typing would not replace it";
        }
        box->setFocus(Qt::TabFocusReason);
    }
}

// The box shows a new scale at once, not a pass of the event loop later,
// whichever way the scale changed; a closed window leaves it empty.
TEST_F(StatusControls, TheScaleBoxFollowsTheViewAtOnce)
{
    MDIForm1& main = Window<MDIForm1>();
    main.keyZoomIn_Press();
    EXPECT_EQ(scaleShown(), "150%");
    Window<Form1>().Zoom({7, 25}, {}, {});
    EXPECT_EQ(scaleShown(), "28%");
    QWheelEvent turn(QPointF(3, 3), Window<Form1>().Pc->mapToGlobal(QPointF(3, 3)), QPoint(), QPoint(0, 120),
                     Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&Window<Form1>(), &turn);
    EXPECT_EQ(scaleShown(), "33%");
    main.mnuEx_Click();
    EXPECT_EQ(scaleShown(), "");
    main.mnuLR_Click(); // a fresh window, at 100 %
    EXPECT_EQ(scaleShown(), "100%");
}

// The caption field shows the image window's caption, as much of its end as
// fits; assistive tools hear it whole.
TEST_F(StatusControls, TheCaptionFieldNamesTheFile)
{
    MDIForm1& main = Window<MDIForm1>();
    ElidedLabel* field = main.StatusCaption;
    const auto heard = [&] { return QAccessible::queryAccessibleInterface(field)->text(QAccessible::Name); };
    EXPECT_EQ(heard(), "Image");
    const QString path = "/home/someone/Pictures/holidays/2023/the long road down to the sea.bmp";
    Window<Form1>().setCaption(path);
    EXPECT_EQ(heard(), path);
    EXPECT_EQ(field->toolTip(), "The image window's caption: " + path);
    field->setFixedWidth(field->fontMetrics().horizontalAdvance("road down to the sea.bmp") + 30);
    // Once the layout has given it that width: the start cut, the end whole.
    EXPECT_TRUE(QTest::qWaitFor([&] { return field->text().size() < path.size(); }, 1000));
    EXPECT_TRUE(field->text().endsWith("road down to the sea.bmp")) << field->text();
    EXPECT_TRUE(field->text().startsWith(QChar(0x2026))) << field->text();
    main.mnuEx_Click();
    EXPECT_EQ(heard(), "");
}

} // namespace
