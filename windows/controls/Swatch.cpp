#include "windows/controls/Swatch.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QPainter>

namespace {

// A push button whose "Press" is a click.
class SwatchAccessible : public QAccessibleWidget
{
public:
    explicit SwatchAccessible(Swatch* swatch) : QAccessibleWidget(swatch, QAccessible::Button) {}

    QStringList actionNames() const override
    {
        return QStringList(pressAction()) + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        if (name == pressAction())
            static_cast<Swatch*>(widget())->Press();
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* swatches(const QString&, QObject* object)
{
    auto* swatch = qobject_cast<Swatch*>(object);
    return swatch ? new SwatchAccessible(swatch) : nullptr;
}

} // namespace

Swatch::Swatch(QWidget* parent, const QString& name, int sizePx, ColorValue color)
    : Canvas(parent, sizePx, sizePx), m_name(name)
{
    static const bool described = (QAccessible::installFactory(swatches), true);
    Q_UNUSED(described);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(name);
    picture().setBackColor(color);
    // The picture tells its changes once a pass of the event loop.
    connect(this, &Canvas::ViewChanged, this, &Swatch::showColor);
    showColor();
}

void Swatch::showColor()
{
    const QString color = ColorText("%1 (%2)", picture().BackColor());
    if (color == accessibleDescription())
        return;
    setToolTip(m_name + ": " + color);
    setAccessibleDescription(color); // tells assistive tools of the change
}

void Swatch::paintEvent(QPaintEvent* event)
{
    Canvas::paintEvent(event);
    if (!hasFocus())
        return;
    // The style's focus frame tints what it frames, and a colour must show as
    // it is. Black with white dashes shows on every colour.
    QPainter painter(this);
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(Qt::black, 2));
    painter.drawRect(frame);
    QPen dashes(Qt::white, 2, Qt::CustomDashLine, Qt::FlatCap);
    dashes.setDashPattern({1.5, 1.5});
    painter.setPen(dashes);
    painter.drawRect(frame);
}

void Swatch::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event->isAutoRepeat())
            Press();
        break;
    default:
        Canvas::keyPressEvent(event);
    }
}

QString ColorText(const QString& text, ColorValue color)
{
    const QString rgb =
        QString("%1, %2, %3").arg(int(RedOf(color))).arg(int(GreenOf(color))).arg(int(BlueOf(color)));
    return text.arg(rgb, QString("#%1").arg(ToRgb32(color) & 0xffffffu, 6, 16, QChar('0')).toUpper());
}
