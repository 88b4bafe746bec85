#include "frame/MDIForm1.h"

#include <QMoveEvent>
#include <QScreen>

// The window manager's frame, known from the first move it makes after the
// window is shown, counts in the window's size: the outer frame becomes the
// screen's available area, so that nothing of the window lies off the screen.
// Without a window manager there is no frame, and the window keeps the
// screen's size it was given.
void MDIForm1::moveEvent(QMoveEvent* event)
{
    MainFrame::moveEvent(event);
    if (m_frameFitted || !isVisible() || frameGeometry().size() == size())
        return;
    m_frameFitted = true;
    const QRect available = screen()->availableGeometry();
    resize(available.size() - (frameGeometry().size() - size()));
    move(available.topLeft()); // the frame's corner
}
