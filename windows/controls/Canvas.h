#pragma once
// The picture box every window draws on and reads: a view of a Picture. It
// paints what the picture holds, gathering the picture's changes into one
// repaint per pass of the event loop, and turns the mouse into events in twips.

#include "core/picture/Picture.h"

#include <QWidget>

class Canvas : public QWidget
{
    Q_OBJECT
public:
    explicit Canvas(QWidget* parent = nullptr, int widthPx = 1, int heightPx = 1);
    // Shows a copy of picture; backColor is the colour new area would take.
    Canvas(QWidget* parent, const QImage& picture, ColorValue backColor = RGB(255, 255, 255));

    Picture& picture() { return m_picture; }
    const Picture& picture() const { return m_picture; }

    // What the next repaint will cover; handed to Qt when the event loop next runs.
    QRect dirtyRect() const { return m_dirty; }

signals:
    void Click();
    // button: 1 left, 2 right, 4 middle for a press and a release; the held set
    // for a move. X, Y in twips.
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);
    void MouseUp(int button, int shift, float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void setUp();
    void pictureChanged(const QRect& area);

    Picture m_picture;
    QRect m_dirty;
};
