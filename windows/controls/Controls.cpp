#include "windows/controls/Controls.h"

#include "core/picture/Twips.h"

#include <QLabel>
#include <QScrollBar>
#include <QShortcut>
#include <QWidget>

void PlaceTwips(QWidget* w, int left, int top, int width, int height)
{
    w->setGeometry(left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel,
                   height / TwipsPerPixel);
}

QScrollBar* MakeScrollBar(QWidget* parent, int left, int top, int width, int height, int minimum,
                          int maximum, int value)
{
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    PlaceTwips(bar, left, top, width, height);
    bar->setRange(minimum, maximum);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(value);
    return bar;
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

void OnEnter(QWidget* window, const std::function<void()>& handler)
{
    onKeys(window, {Qt::Key_Return, Qt::Key_Enter}, handler);
}

void OnEscape(QWidget* window, const std::function<void()>& handler)
{
    onKeys(window, {Qt::Key_Escape}, handler);
}
