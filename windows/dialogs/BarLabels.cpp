#include "windows/dialogs/BarLabels.h"

#include "windows/controls/Controls.h"

#include <QLabel>
#include <QScrollBar>

void BarLabels::connectBarLabels(QWidget* window)
{
    TakesTypedNumbers(WiS);
    TakesTypedNumbers(HeS);
    QObject::connect(WiS, &QScrollBar::valueChanged, window, [this] { WiS_Change(); });
    QObject::connect(WiS, &QScrollBar::sliderMoved, window, [this] { WiS_Scroll(); });
    QObject::connect(HeS, &QScrollBar::valueChanged, window, [this] { HeS_Change(); });
    QObject::connect(HeS, &QScrollBar::sliderMoved, window, [this] { HeS_Scroll(); });
}

void BarLabels::WiS_Change()
{
    Label1->setText(QString::number(WiS->value()));
}

// While the thumb moves the value may not be set yet; the label follows the thumb.
void BarLabels::WiS_Scroll()
{
    Label1->setText(QString::number(WiS->sliderPosition()));
}

void BarLabels::HeS_Change()
{
    Label2->setText(QString::number(HeS->value()));
}

void BarLabels::HeS_Scroll()
{
    Label2->setText(QString::number(HeS->sliderPosition()));
}
