#pragma once
// The main window's client area: it grows scroll bars when a child window
// extends past it, so every part of a large picture can be reached. The wheel
// scrolls it up and down, and with Shift held sideways. Once the last child
// window has gone, it is back at its origin, where the next one appears.

#include <QMdiArea>

class Workspace : public QMdiArea
{
    Q_OBJECT
public:
    explicit Workspace(QWidget* parent);

protected:
    void wheelEvent(QWheelEvent* event) override;
    bool viewportEvent(QEvent* event) override;
};
