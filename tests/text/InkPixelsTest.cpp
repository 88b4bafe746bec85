// Which surface pixels the text stamp takes as ink.

#include "core/text/TextStamp.h"

#include <gtest/gtest.h>

namespace {

TEST(TextSurface, InkIsScannedOnlyInsideTheGivenArea)
{
    QImage surface(20, 10, QImage::Format_RGB32);
    surface.fill(Qt::white);
    for (QPoint p : {QPoint(0, 0), QPoint(3, 2), QPoint(4, 2), QPoint(19, 9)})
        surface.setPixel(p, qRgb(0, 0, 0));
    surface.setPixel(5, 0, qRgb(0, 0, 1)); // not exactly black
    // Both ends count, so 45 twips takes in column 3 and 30 twips row 2, while 44 and 29 stop one
    // pixel short and lose (3, 2). Even 300 by 150 reaches pixel (20, 10), just past the surface,
    // so the scan must stop at its edges.
    struct Case {
        int widthTwips, heightTwips;
        QList<QPoint> ink;
    } cases[] = {
        {300, 150, {QPoint(0, 0), QPoint(3, 2), QPoint(4, 2), QPoint(19, 9)}},
        {45, 30, {QPoint(0, 0), QPoint(3, 2)}}, // both ends included
        {44, 29, {QPoint(0, 0)}},
        {9000, 9000, {QPoint(0, 0), QPoint(3, 2), QPoint(4, 2), QPoint(19, 9)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(InkPixels(surface, c.widthTwips, c.heightTwips), c.ink)
            << c.widthTwips << " x " << c.heightTwips;
}

} // namespace
