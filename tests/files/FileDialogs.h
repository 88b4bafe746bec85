#pragma once
// What the file menu and the size dialogs' tests share besides a fresh program:
// answers to modal windows from inside their own event loops, and a canvas
// picture whose pixels all differ.

#include "support/FreshProgram.h"
#include "core/picture/Picture.h"

#include <QApplication>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Runs work on the next window of type W once it is up, from inside its own event loop.
template <class W> void WhenModal(std::function<void(W*)> work)
{
    auto* timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, work] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* w = qobject_cast<W*>(top);
            if (w && w->isVisible()) {
                timer->stop();
                timer->deleteLater();
                work(w);
                return;
            }
        }
    });
    timer->start();
}

// Fills the canvas at the given size with colours that differ at every pixel.
inline void PaintPattern(Picture& canvas, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb(x & 255, y & 255, (x * 3 + y) & 255);
    }
    ASSERT_TRUE(canvas.Replace(image));
}
