#pragma once
// Counts a widget's paints and the screen pixels they cover, and gathers the
// area they painted.

#include <QEvent>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

class Paints : public QObject
{
public:
    explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;
    qint64 pixels = 0;
    QRegion region;

    void reset()
    {
        count = 0;
        pixels = 0;
        region = {};
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        ++count;
        for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
            pixels += qint64(r.width()) * r.height();
        region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
};
