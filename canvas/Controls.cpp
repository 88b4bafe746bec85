/*
 * Builds two kinds of child control, horizontal scroll bars and framed value labels, from
 * positions and sizes in twips.
 */
#include "canvas/Controls.h"

#include "canvas/Twips.h"

#include <QLabel>
#include <QScrollBar>

QScrollBar* MakeScrollBar(QWidget* parent, int left, int top, int width, int height, int minimum,
                          int maximum, int value)
{
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    PlaceTwips(bar, left, top, width, height);
    // Set before the value, which Qt clamps to the current range: under the default 0 to 99, 150
    // would become 99.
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
