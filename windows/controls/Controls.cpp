#include "windows/controls/Controls.h"

#include "core/picture/Twips.h"

#include <QWidget>

#include <QLabel>
#include <QScrollBar>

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
