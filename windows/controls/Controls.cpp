#include "windows/controls/Controls.h"

#include "core/picture/Twips.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QShortcut>
#include <QStyleOptionFocusRect>
#include <QStyleOptionSlider>
#include <QStylePainter>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

void PlaceTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel,
                   height / TwipsPerPixel);
}

namespace {

// Qt moves a bar by the system's lines per notch (3), up to a page; here a
// notch is one step, as on the arrow keys. Qt turns Left and Right round on a
// horizontal bar and moves a vertical one down on Left; here Left and Up go
// towards the minimum, Right and Down towards the maximum, on every bar. The
// style shows no focus on a bar; here a focused bar is framed. And Qt drags
// the value by the range over the thumb's travel, which on a short bar is
// little more than the style's shortest thumb leaves of the track (the size
// bar: 43 of 69 pixels for 199 steps); here a drag along the whole track
// sweeps the whole range, the thumb a little behind the pointer.
class StepBar : public QScrollBar
{
public:
    using QScrollBar::QScrollBar;

    bool takesDigits = false;

protected:
    // The digits are the bar's while it takes them, though they choose a tool
    // in the main window.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride && digitOf(static_cast<QKeyEvent*>(event)) >= 0) {
            event->accept();
            return true;
        }
        return QScrollBar::event(event);
    }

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
        if (const int digit = digitOf(event); digit >= 0) {
            // The digits typed a second apart at most, as the keys' own times
            // tell, are one number; it is kept whole, the bar keeping to its range.
            if (!m_typed || event->timestamp() - *m_typed > 1000)
                m_number = 0;
            m_number = std::min<qint64>(m_number * 10 + digit, 1 << 30);
            m_typed = event->timestamp();
            setValue(int(std::clamp<qint64>(m_number, minimum(), maximum())));
        } else if (key == Qt::Key_Left || key == Qt::Key_Right)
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

    void mousePressEvent(QMouseEvent* event) override
    {
        QScrollBar::mousePressEvent(event);
        m_dragFrom = {along(event->position()), sliderPosition()};
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!isSliderDown()) {
            QScrollBar::mouseMoveEvent(event);
            return;
        }
        QStyleOptionSlider option;
        initStyleOption(&option);
        const QRect track = style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                    QStyle::SC_ScrollBarGroove, this);
        const int length = orientation() == Qt::Horizontal ? track.width() : track.height();
        const double moved = along(event->position()) - m_dragFrom.pointer;
        setSliderPosition(m_dragFrom.value +
                          qRound(moved * (maximum() - minimum()) / std::max(1, length)));
    }

private:
    // The digit a key types, where the bar takes digits; -1 for any other key.
    int digitOf(const QKeyEvent* event) const
    {
        const int key = event->key();
        const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        return takesDigits && plain && key >= Qt::Key_0 && key <= Qt::Key_9 ? key - Qt::Key_0 : -1;
    }

    std::optional<quint64> m_typed; // when the last digit was typed, in ms
    qint64 m_number = 0;            // the digits typed so far
    double along(QPointF position) const
    {
        return orientation() == Qt::Horizontal ? position.x() : position.y();
    }

    int m_turned = 0; // since the last whole notch, in eighths of a degree
    struct {
        double pointer = 0; // along the bar, in pixels
        int value = 0;
    } m_dragFrom; // where the pointer and the thumb were when the button went down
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
    // A click gives it the keys, as Tab does.
    bar->setFocusPolicy(Qt::StrongFocus);
    bar->setAccessibleName(name);
    return bar;
}

void TakesTypedNumbers(QScrollBar* bar)
{
    auto* step = dynamic_cast<StepBar*>(bar);
    Q_ASSERT(step);
    step->takesDigits = true;
}

void SetBarRange(QScrollBar* bar, int minimum, int maximum)
{
    bar->setRange(minimum, maximum);
    bar->setPageStep(std::max(1, qRound((maximum - minimum) / 10.0)));
}

void FitToFont(QWidget* window)
{
    // A value label's 255 twips less its border hold 15 pixels, and a frame's
    // caption has 240 twips above the first control: the desktop's usual font
    // (DejaVu Sans at 9 points, 96 dots an inch) is 15 pixels high.
    constexpr double Holds = 15;
    const double grow = window->fontMetrics().height() / Holds;
    if (grow <= 1)
        return;
    const auto grown = [grow](int pixels) { return int(std::lround(pixels * grow)); };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (w->isWindow())
            continue;
        const QRect r = w->geometry();
        if (w->minimumSize() == w->maximumSize())
            w->move(grown(r.x()), grown(r.y()));
        else
            w->setGeometry(grown(r.x()), grown(r.y()), grown(r.width()), grown(r.height()));
    }
    window->setFixedSize(grown(window->width()), grown(window->height()));
}

namespace {

// A value label is empty until its bar first changes; a screen reader hears
// the label's name there, and the value once it shows one.
class ValueLabel : public QLabel
{
public:
    ValueLabel(QWidget* parent, QString name) : QLabel(parent), name(std::move(name)) {}
    const QString name;
};

class ValueLabelAccessible : public QAccessibleWidget
{
public:
    explicit ValueLabelAccessible(ValueLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
    QString text(QAccessible::Text t) const override
    {
        const auto* label = static_cast<const ValueLabel*>(widget());
        if (t == QAccessible::Name)
            return label->text().isEmpty() ? label->name : label->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* valueLabels(const QString&, QObject* object)
{
    auto* label = dynamic_cast<ValueLabel*>(object);
    return label ? new ValueLabelAccessible(label) : nullptr;
}

} // namespace

QLabel* MakeValueLabel(QWidget* parent, const QString& name, int left, int top, int width, int height)
{
    static const bool told = (QAccessible::installFactory(valueLabels), true);
    Q_UNUSED(told);
    auto* label = new ValueLabel(parent, name);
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

static void onKeys(QWidget* widget, const QList<QKeySequence>& keys, Qt::ShortcutContext context,
                   const std::function<void()>& handler)
{
    auto* shortcut = new QShortcut(widget);
    shortcut->setKeys(keys);
    shortcut->setContext(context);
    QObject::connect(shortcut, &QShortcut::activated, widget, handler);
}

static const QList<QKeySequence> EnterKeys = {Qt::Key_Return, Qt::Key_Enter};

void OnEnter(QWidget* window, QAbstractButton* ok)
{
    onKeys(window, EnterKeys, Qt::WidgetWithChildrenShortcut, [window, ok] {
        auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        (focused && window->isAncestorOf(focused) ? focused : ok)->click();
    });
}

void EnterPresses(QAbstractButton* button)
{
    onKeys(button, EnterKeys, Qt::WidgetShortcut, [button] { button->click(); });
}

void OnEscape(QWidget* window, const std::function<void()>& handler)
{
    onKeys(window, {Qt::Key_Escape}, Qt::WidgetWithChildrenShortcut, handler);
}
