#include "windows/controls/Controls.h"

#include "core/picture/Twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QShortcut>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

void PlaceTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel,
                   height / TwipsPerPixel);
}

namespace {

// Qt moves a bar by the system's lines per notch (3), up to a page; here a
// notch is one step, as on the arrow keys. Qt turns Left and Right round on a
// horizontal bar; here they move the thumb their way. And the style shows no
// focus on a bar; here a focused bar is framed.
class StepBar : public QScrollBar
{
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QScrollBar::paintEvent(event);
        if (!hasFocus())
            return;
        QStylePainter painter(this);
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        if (orientation() == Qt::Horizontal && (key == Qt::Key_Left || key == Qt::Key_Right))
            triggerAction(key == Qt::Key_Left ? SliderSingleStepSub : SliderSingleStepAdd);
        else
            QScrollBar::keyPressEvent(event);
    }

    void wheelEvent(QWheelEvent* event) override
    {
        // A turn up or to the left is towards the minimum; a touchpad's small
        // turns add up to notches.
        const QPoint delta = event->angleDelta();
        m_turned += std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
        const int notches = m_turned / QWheelEvent::DefaultDeltasPerStep;
        m_turned %= QWheelEvent::DefaultDeltasPerStep;
        setValue(value() - notches * singleStep());
        event->accept();
    }

private:
    int m_turned = 0; // since the last whole notch, in eighths of a degree
};

} // namespace

QScrollBar* MakeScrollBar(QWidget* parent, const QString& name, int left, int top, int width,
                          int height, int minimum, int maximum, int value,
                          Qt::Orientation orientation)
{
    auto* bar = new StepBar(orientation, parent);
    PlaceTwips(bar, left, top, width, height);
    bar->setSingleStep(1);
    SetBarRange(bar, minimum, maximum);
    bar->setValue(value);
    // Not by a click: the mouse leaves the focus where it was, in the text box.
    bar->setFocusPolicy(Qt::TabFocus);
    bar->setAccessibleName(name);
    return bar;
}

void SetBarRange(QScrollBar* bar, int minimum, int maximum)
{
    bar->setRange(minimum, maximum);
    bar->setPageStep(std::max(1, qRound((maximum - minimum) / 10.0)));
}

QLabel* MakeValueLabel(QWidget* parent, int left, int top, int width, int height)
{
    auto* label = new QLabel(parent);
    PlaceTwips(label, left, top, width, height);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    return label;
}

void ToolTipFollowsValue(QScrollBar* bar, const QString& text, int scale)
{
    auto show = [bar, text, scale](int value) { bar->setToolTip(text.arg(value * scale)); };
    show(bar->value());
    QObject::connect(bar, &QScrollBar::valueChanged, bar, show);
}

static void onKeys(QWidget* window, const QList<QKeySequence>& keys,
                   const std::function<void()>& handler)
{
    auto* shortcut = new QShortcut(window);
    shortcut->setKeys(keys);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(shortcut, &QShortcut::activated, window, handler);
}

void OnEnter(QWidget* window, QAbstractButton* ok)
{
    onKeys(window, {Qt::Key_Return, Qt::Key_Enter}, [window, ok] {
        auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        (focused && window->isAncestorOf(focused) ? focused : ok)->click();
    });
}

void OnEscape(QWidget* window, const std::function<void()>& handler)
{
    onKeys(window, {Qt::Key_Escape}, handler);
}
