// The canvas widget repaints what its picture changed, once per pass of the event loop.

#include "windows/controls/Canvas.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

constexpr ColorValue Red = 255;

TEST(CanvasRepaint, OnlyTheTouchedRectangleWaitsForRepaint)
{
    Canvas canvas(nullptr, 100, 100);
    Picture& picture = canvas.picture();
    QCoreApplication::processEvents();
    EXPECT_TRUE(canvas.dirtyRect().isEmpty());
    picture.PSet(150, 300, Red);
    picture.Circle(750, 750, 75, Red);
    EXPECT_EQ(canvas.dirtyRect(), QRect(QPoint(10, 20), QPoint(55, 55)));
    QCoreApplication::processEvents();
    EXPECT_TRUE(canvas.dirtyRect().isEmpty());
    ASSERT_TRUE(picture.Edit("Fill", [](const QImage& before) {
        QImage black(before.size(), QImage::Format_RGB32);
        black.fill(Qt::black);
        return black;
    }));
    EXPECT_EQ(canvas.dirtyRect(), QRect(0, 0, 100, 100));
}

TEST(CanvasRepaint, TheWidgetTakesThePicturesNewSize)
{
    Canvas canvas(nullptr, 100, 100);
    ASSERT_TRUE(canvas.picture().Resize("Size", QSize(420, 380)));
    EXPECT_EQ(canvas.size(), QSize(420, 380));
    EXPECT_EQ(canvas.dirtyRect(), QRect(0, 0, 420, 380));
}

} // namespace
