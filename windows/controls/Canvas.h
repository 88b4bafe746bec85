#pragma once
// The picture box every window draws on and reads: a persistent backing image
// addressed in twips. Drawing marks only the touched rectangle for repainting.

#include "core/picture/ColorValue.h"

#include <QImage>
#include <QWidget>

class Canvas : public QWidget
{
    Q_OBJECT
public:
    enum class LineStyle { Plain, Box, FilledBox };

    explicit Canvas(QWidget* parent = nullptr, int widthPx = 1, int heightPx = 1);

    ColorValue Point(float x, float y) const;
    void PSet(float x, float y, ColorValue color);
    // Afterwards the pen is at (x2, y2).
    void Line(float x1, float y1, float x2, float y2, ColorValue color,
              LineStyle style = LineStyle::Plain);
    // A 1-pixel outline; a radius under one pixel sets the centre pixel.
    void Circle(float x, float y, float radius, ColorValue color);

    float CurrentX() const { return m_currentX; }
    float CurrentY() const { return m_currentY; }
    void setCurrentX(float x) { m_currentX = x; }
    void setCurrentY(float y) { m_currentY = y; }

    // Size in twips; setting it keeps the pixels that fit and fills new area in BackColor.
    float Width() const { return float(m_image.width() * 15); }
    float Height() const { return float(m_image.height() * 15); }
    void setWidth(float twips);
    void setHeight(float twips);

    ColorValue BackColor() const { return m_backColor; }
    // Repaints the whole box in the colour.
    void setBackColor(ColorValue color);
    ColorValue ForeColor() const { return m_foreColor; }
    void setForeColor(ColorValue color) { m_foreColor = color; }

    // The picture becomes the backing image and the box takes its size.
    void setPicture(const QImage& picture);
    const QImage& Image() const { return m_image; }

    // Whole-image work runs over the rows directly and repaints once when it returns.
    template <class F> void editImage(F&& work) { editImage(m_image.rect(), work); }
    // The same for work that writes only inside area (pixels): only that is repainted.
    template <class F> void editImage(const QRect& area, F&& work)
    {
        work(m_image);
        markDirty(area);
    }

    // What the next repaint will cover; handed to Qt when the event loop next runs.
    QRect dirtyRect() const { return m_dirty; }

signals:
    void Click();
    // button: 1 left, 2 right, 4 middle for a press; the held set for a move. X, Y in twips.
    void MouseDown(int button, int shift, float x, float y);
    void MouseMove(int button, int shift, float x, float y);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void resizeImage(int widthPx, int heightPx);
    void fillPixels(QRect r, ColorValue color);
    void markDirty(const QRect& r);

    QImage m_image;
    ColorValue m_backColor = RGB(255, 255, 255);
    ColorValue m_foreColor = 0;
    float m_currentX = 0;
    float m_currentY = 0;
    QRect m_dirty;
};
