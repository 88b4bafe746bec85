#pragma once
// The main window's client area: it grows scroll bars when a child window
// extends past it, so every part of a large picture can be reached. A turn of
// the wheel scrolls it three lines of 20 pixels up or down, with Shift held
// sideways; a touchpad's fine steps scroll it pixel by pixel. Once the last
// child window has gone, it is back at its origin, where the next one appears.

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

class Workspace : public QMdiArea
{
    Q_OBJECT
public:
    static constexpr int PixelsPerNotch = 3 * 20;

    explicit Workspace(QWidget* parent);

    // What the workspace shows becomes its origin: every window keeps its place
    // on the screen, which becomes its place in the workspace, and both scroll
    // bars stand at 0. From there a window that moves or changes size moves
    // nothing else (Qt scrolls the workspace, and with it every window, where a
    // window shrinks inside a scrolled range), and no range is left to scroll
    // into but what reaches the windows.
    void HoldOrigin();

    // The part of the workspace a window of frameSize shows in, once the scroll
    // bars that it needs there are shown: where it is wider or higher than the
    // workspace, a bar takes room on the other side too.
    QSize RoomFor(QSize frameSize) const;

    // The one window that scrolls, the picture's: the others stay where they
    // show as the workspace scrolls, so that a dialog never goes out of sight.
    void setScrolling(QMdiSubWindow* window) { m_scrolling = window; }

protected:
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    QPoint m_turn; // eighths of a degree of the wheel not yet a whole pixel
    QPointer<QMdiSubWindow> m_scrolling;
};
