#include "windows/controls/Swatch.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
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

Swatch::Swatch(QWidget* parent, const QString& name, int sizePx, DrawingSettings& settings,
               DrawingSettings::Which which)
    : QWidget(parent), m_name(name), m_settings(settings), m_which(which)
{
    static const bool described = (QAccessible::installFactory(swatches), true);
    Q_UNUSED(described);
    setFixedSize(sizePx, sizePx);
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(name);
    connect(&settings, &DrawingSettings::colorChanged, this, [this](DrawingSettings::Which changed) {
        if (changed == m_which)
            showColor();
    });
    showColor();
}

void Swatch::showColor()
{
    update();
    const QString color = ColorText("%1 (%2)", BackColor());
    if (color == accessibleDescription())
        return;
    setToolTip(m_name + ": " + color);
    setAccessibleDescription(color); // tells assistive tools of the change
}

void Swatch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor::fromRgb(ToRgb32(BackColor())));
    if (!hasFocus())
        return;
    // The style's focus frame tints what it frames, and a colour must show as
    // it is. Black with white dashes shows on every colour.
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
        QWidget::keyPressEvent(event);
    }
}

void Swatch::mouseReleaseEvent(QMouseEvent* event)
{
    if (rect().contains(event->position().toPoint()))
        emit Click();
}

QString ChannelsText(ColorValue color)
{
    return QString("%1, %2, %3").arg(int(RedOf(color))).arg(int(GreenOf(color))).arg(int(BlueOf(color)));
}

QString ColorText(const QString& text, ColorValue color)
{
    return text.arg(ChannelsText(color),
                    QString("#%1").arg(ToRgb32(color) & 0xffffffu, 6, 16, QChar('0')).toUpper());
}
