#include "frame/CaptionStyle.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {

class CaptionStyle : public QProxyStyle
{
public:
    CaptionStyle() : QProxyStyle(QStyleFactory::create("Fusion")) {}

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
        if (control != CC_TitleBar || !bar || !(bar->titleBarState & State_Active) ||
            !(bar->subControls & SC_TitleBarLabel) || bar->text.isEmpty()) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionTitleBar untitled = *bar;
        untitled.text.clear();
        QProxyStyle::drawComplexControl(control, &untitled, painter, widget);
        // As Fusion writes it: centred, with a shadow one pixel down and right.
        const QRect label = subControlRect(CC_TitleBar, bar, SC_TitleBarLabel, widget);
        painter->save();
        const QString title =
            painter->fontMetrics().elidedText(bar->text, Qt::ElideRight, label.width() - 14);
        const QTextOption centred(Qt::AlignHCenter | Qt::AlignVCenter);
        painter->setPen(bar->palette.color(QPalette::Text).lighter(120));
        painter->drawText(label.adjusted(1, 1, 1, 1), title, centred);
        painter->setPen(bar->palette.color(QPalette::HighlightedText));
        painter->drawText(label, title, centred);
        painter->restore();
    }
};

} // namespace

QStyle* MakeCaptionStyle()
{
    return new CaptionStyle;
}
