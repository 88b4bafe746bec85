#pragma once
// The desktop's system colours as colour values, from the application palette:
// window background is Base, window text is Text, highlighted text is HighlightedText.

#include "core/picture/ColorValue.h"

#include <QApplication>
#include <QPalette>

inline ColorValue SystemColor(QPalette::ColorRole role)
{
    return FromRgb32(QApplication::palette().color(role).rgb());
}
