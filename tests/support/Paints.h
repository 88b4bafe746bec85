/*
 * Watches a widget through an event filter, adding up its paint events and the area of their
 * regions.
 */
#pragma once
// Counts a widget's paints and the screen pixels they cover.

#include <QEvent>
#include <QPaintEvent>
#include <QWidget>

class Paints : public QObject
{
public:
    explicit Paints(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;
    qint64 pixels = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        ++count;
        // A region's rectangles never overlap, so no pixel counts twice within one paint.
        for (const QRect& r : static_cast<QPaintEvent*>(event)->region())
            pixels += qint64(r.width()) * r.height();
        return false;
    }
};
