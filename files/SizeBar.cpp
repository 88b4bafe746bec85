/*
 * Builds controls that belong to the parent widget, which deletes them with itself.
 */
#include "files/SizeBar.h"

#include "canvas/Twips.h"

#include <QLabel>
#include <QScrollBar>

QScrollBar* MakeSizeBar(QWidget* parent, int left, int top, int width, int height, int minimum,
                        int maximum, int value)
{
    auto* bar = new QScrollBar(Qt::Horizontal, parent);
    PlaceTwips(bar, left, top, width, height);
    // The range goes before the value, because a scroll bar clamps its value to the range it has
    // at that moment.
    bar->setRange(minimum, maximum);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(value);
    return bar;
}

QLabel* MakeValueLabel(QWidget* parent, int left, int top)
{
    auto* label = new QLabel(parent);
    PlaceTwips(label, left, top, 855, 255);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    label->setAutoFillBackground(false);
    return label;
}
