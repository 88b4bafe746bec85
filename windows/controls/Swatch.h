#pragma once
// A colour swatch of the toolbox: a picture box showing one of the drawing
// settings' two colours, its BackColor, as the settings hold it after every
// change. Tab reaches it (a click leaves the focus where it was), a frame shows
// that it has the focus, Space and Enter press it as a click does, and its
// tooltip names it with the colour it shows. Assistive tools see a push button
// described by its colour, told of each change, whose "Press" action is a click.

#include "core/tools/DrawingSettings.h"

#include <QWidget>

class Swatch : public QWidget
{
    Q_OBJECT
public:
    Swatch(QWidget* parent, const QString& name, int sizePx, DrawingSettings& settings,
           DrawingSettings::Which which);

    // The colour it shows, and sets.
    ColorValue BackColor() const { return m_settings.color(m_which); }
    void setBackColor(ColorValue color) { m_settings.setColor(m_which, color); }

    // What a click does: Click.
    void Press() { emit Click(); }

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void showColor();

    QString m_name;
    DrawingSettings& m_settings;
    DrawingSettings::Which m_which;
};

// The colour's channels as the program writes them: "255, 0, 0".
QString ChannelsText(ColorValue color);
// The colour as the program writes it, its channels for %1 and "#FF0000" for %2 of text.
QString ColorText(const QString& text, ColorValue color);
