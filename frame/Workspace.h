#pragma once
// The main window's client area: it grows scroll bars when a child window
// extends past it, so every part of a large picture can be reached. A turn of
// the wheel scrolls it three lines of 20 pixels up or down, with Shift held
// sideways; a touchpad's fine steps scroll it pixel by pixel. Once the last
// child window has gone, it is back at its origin, where the next one appears.

#include <QMdiArea>

class Workspace : public QMdiArea
{
    Q_OBJECT
public:
    static constexpr int PixelsPerNotch = 3 * 20;

    explicit Workspace(QWidget* parent);

protected:
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    QPoint m_turn; // eighths of a degree of the wheel not yet a whole pixel
};
