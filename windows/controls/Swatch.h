#pragma once
// A colour swatch of the toolbox: a picture box whose BackColor is the colour.
// Tab reaches it (a click leaves the focus where it was), a frame shows that it
// has the focus, Space and Enter press it as a click does, and its tooltip
// names it with the colour it holds, after every change. Assistive tools see a
// push button described by its colour, told of each change, whose "Press"
// action is a click.

#include "windows/controls/Canvas.h"

class Swatch : public Canvas
{
    Q_OBJECT
public:
    Swatch(QWidget* parent, const QString& name, int sizePx, ColorValue color);

    // What a click does: Click.
    void Press() { emit Click(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showColor();

    QString m_name;
};

// The colour as the program writes it, "255, 0, 0" for %1 and "#FF0000" for %2 of text.
QString ColorText(const QString& text, ColorValue color);
