#include "windows/controls/ChildWindow.h"

#include "core/picture/Twips.h"

#include <QCloseEvent>
#include <QMdiSubWindow>

ChildWindow::ChildWindow(int clientWidth, int clientHeight)
{
    setFixedSize(clientWidth / TwipsPerPixel, clientHeight / TwipsPerPixel);
}

QMdiSubWindow* ChildWindow::frame() const
{
    // Null while the parent is no QMdiSubWindow; positions then read 0 and moves are dropped.
    return qobject_cast<QMdiSubWindow*>(parentWidget());
}

void ChildWindow::setCaption(const QString& caption)
{
    setWindowTitle(caption);
    // The frame takes its window's title, but for an empty one, which it passes by.
    if (frame())
        frame()->setWindowTitle(caption);
}

int ChildWindow::Left() const
{
    return frame() ? frame()->x() * TwipsPerPixel : 0;
}

int ChildWindow::Top() const
{
    return frame() ? frame()->y() * TwipsPerPixel : 0;
}

int ChildWindow::Width() const
{
    return width() * TwipsPerPixel + FrameAllowance;
}

int ChildWindow::Height() const
{
    return height() * TwipsPerPixel + CaptionAllowance;
}

void ChildWindow::setLeft(int twips)
{
    if (frame())
        frame()->move(twips / TwipsPerPixel, frame()->y());
}

void ChildWindow::setTop(int twips)
{
    if (frame())
        frame()->move(frame()->x(), twips / TwipsPerPixel);
}

void ChildWindow::setWidth(int twips)
{
    // An outer width below the allowance clamps to an empty client: 50 gives 0 pixels, and Width()
    // then reads 100.
    setFixedWidth(std::max(0, twips - FrameAllowance) / TwipsPerPixel);
    refit();
}

void ChildWindow::setHeight(int twips)
{
    setFixedHeight(std::max(0, twips - CaptionAllowance) / TwipsPerPixel);
    refit();
}

void ChildWindow::refit()
{
    if (frame())
        frame()->adjustSize();
}

void ChildWindow::Unload()
{
    // Closing the frame also closes this widget inside it, so closeEvent runs on either path.
    if (frame())
        frame()->close();
    else
        close();
}

void ChildWindow::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit Unloaded();
}
