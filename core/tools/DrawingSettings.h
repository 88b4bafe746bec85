#pragma once
// What every drawing reads at the moment of use: the tool, the primary and the
// secondary colour, and the brush size, which is also the filters' and effects'
// strength. The main window holds them for as long as it lives; its toolbox,
// swatches and keys, the colour picker and the palette dialog write them, and
// the tools, the commands and the text stamp read them. Each change is told
// at once, so that whatever shows a setting follows it; setting the value a
// setting already holds tells nothing.

#include "core/picture/ColorValue.h"

#include <QObject>

class DrawingSettings : public QObject
{
    Q_OBJECT
public:
    // The two colours: the left button draws in the primary, the right in the secondary.
    enum Which { Primary, Secondary };
    static constexpr int MinimumSize = 1;
    static constexpr int MaximumSize = 200;

    // The number of the current tool in the tools' table.
    int tool() const { return m_tool; }
    void setTool(int number);

    ColorValue color(Which which) const { return m_colors[which]; }
    void setColor(Which which, ColorValue color);
    // The colour of the button held, 1 for left and 2 for right.
    static Which ofButton(int button) { return button == 2 ? Secondary : Primary; }
    static Which other(Which which) { return which == Primary ? Secondary : Primary; }

    // 1 to 200; a size beyond comes to the nearer end.
    int size() const { return m_size; }
    void setSize(int size);

signals:
    void toolChanged(int number);
    void colorChanged(DrawingSettings::Which which, ColorValue color);
    void sizeChanged(int size);

private:
    int m_tool = 1;
    ColorValue m_colors[2] = {RGB(0, 0, 0), RGB(255, 255, 255)};
    int m_size = 5;
};
