#include "core/tools/DrawingSettings.h"

#include <algorithm>

void DrawingSettings::setTool(int number)
{
    if (number == m_tool)
        return;
    m_tool = number;
    emit toolChanged(number);
}

void DrawingSettings::setColor(Which which, ColorValue color)
{
    if (color == m_colors[which])
        return;
    m_colors[which] = color;
    emit colorChanged(which, color);
}

void DrawingSettings::setSize(int size)
{
    size = std::clamp(size, MinimumSize, MaximumSize);
    if (size == m_size)
        return;
    m_size = size;
    emit sizeChanged(size);
}
