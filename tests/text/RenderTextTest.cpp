// The text stamp's surface as the font draws it, which needs the application's fonts.

#include "core/text/TextStamp.h"

#include <gtest/gtest.h>

namespace {

// Without smoothing every glyph pixel is pure black, so all of it is stamped.
TEST(TextSurface, RendersOnlyPureBlackAndWhite)
{
    for (int size : {8, 20, 72}) {
        const QImage surface = RenderText("Agw@ e", size, QSize(336, 175));
        int black = 0;
        for (int y = 0; y < surface.height(); ++y)
            for (int x = 0; x < surface.width(); ++x) {
                const QRgb p = surface.pixel(x, y) & 0xffffff;
                EXPECT_TRUE(p == 0 || p == 0xffffff) << size << " points at " << x << ", " << y;
                black += p == 0;
            }
        EXPECT_GT(black, size * 4) << size << " points";
    }
}

} // namespace
