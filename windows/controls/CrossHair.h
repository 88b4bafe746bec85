#pragma once
// A cross-hair over a picture box, marking one picture pixel for the keyboard:
// four short arms around the pixel, black over white so that it shows on every
// colour, with the pixel itself left clear. The mouse goes through it to the
// picture below.

#include <QWidget>

class CrossHair : public QWidget
{
public:
    // Covers over, a picture box shown at 100 %.
    explicit CrossHair(QWidget* over);

    QPoint pixel() const { return m_pixel; }
    void setPixel(QPoint pixel);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect marked() const; // the widget pixels the cross covers

    QPoint m_pixel;
};
