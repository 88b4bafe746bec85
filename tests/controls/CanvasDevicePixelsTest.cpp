// On a screen of more device pixels than the widget has pixels (the test runs
// at ratios of 2 and 1.5) the canvas paints device pixels: below 100 % each is
// the mean of the picture area it covers, above picture pixels are squares of
// them; the pointer draws on the picture pixel shown under it, and the
// toolbox's pictures and the picker's pointer have their finer drawing.

#include "support/FreshProgram.h"
#include "support/TestPictures.h"

#include "core/picture/BandPool.h"
#include "core/picture/Twips.h"
#include "windows/controls/AssetPictures.h"
#include "windows/controls/Canvas.h"

#include <QApplication>
#include <QBackingStore>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <numeric>

namespace {

// The screen's device pixels to the widget's pixels, 2 / 1 or 3 / 2.
ViewScale Ratio()
{
    const double r = qApp->devicePixelRatio();
    return r == 2 ? ViewScale{2, 1} : ViewScale{3, 2};
}

// Device pixel (v, w) of the view of picture at scale (device pixels to
// picture pixels): the mean, rounded half up, of the den x den block it
// covers where num is 1, else the picture pixel under it.
QRgb DevicePixel(const QImage& picture, ViewScale s, int v, int w)
{
    if (s.num > 1)
        return picture.pixel(v * s.den / s.num, w * s.den / s.num);
    const QRect block = QRect(v * s.den, w * s.den, s.den, s.den) & picture.rect();
    int sum[3] = {}, n = 0;
    for (int y = block.top(); y <= block.bottom(); ++y)
        for (int x = block.left(); x <= block.right(); ++x, ++n) {
            const QRgb p = picture.pixel(x, y);
            sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p);
        }
    return qRgb((2 * sum[0] + n) / (2 * n), (2 * sum[1] + n) / (2 * n), (2 * sum[2] + n) / (2 * n));
}

ViewScale Times(ViewScale a, ViewScale b)
{
    const int num = a.num * b.num, den = a.den * b.den, common = std::gcd(num, den);
    return {num / common, den / common};
}

TEST(CanvasDevicePixels, EachDevicePixelFollowsItsRule)
{
    const ViewScale ratio = Ratio();
    ASSERT_EQ(qApp->devicePixelRatio(), double(ratio.num) / ratio.den);
    // Scales whose device pixels are a half of the picture's each way, or
    // are covered by picture pixels. (Smaller means come from the reduced
    // copies, each the rounded mean of the one above, as at a ratio of 1.)
    const std::vector<ViewScale> scales =
        ratio.num == 2 ? std::vector<ViewScale>{{1, 4}, {1, 2}, {3, 2}, {2, 1}, {4, 1}}
                       : std::vector<ViewScale>{{1, 3}, {2, 3}, {1, 1}, {2, 1}, {3, 1}};
    BandPool pool(2);
    const QImage picture = MixedPicture(203, 151, 7);
    for (ViewScale scale : scales) {
        const ViewScale device = Times(scale, ratio);
        SCOPED_TRACE(std::to_string(scale.num) + "/" + std::to_string(scale.den) + " is " +
                     std::to_string(device.num) + "/" + std::to_string(device.den) + " in device pixels");
        QWidget window;
        Canvas canvas(&window, picture);
        canvas.setBandPool(pool);
        canvas.setScale(scale);
        window.resize(canvas.size());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

        // A pencil press at a point between the widget's pixels lands on the
        // picture pixel shown in the device pixel under it.
        const QPointF at = QPointF(canvas.width() * 0.37, canvas.height() * 0.61) + QPointF(0.4, 0.7);
        QObject::connect(&canvas, &Canvas::MouseDown, &canvas,
                         [&canvas](int, int, float x, float y) { canvas.picture().PSet(x, y, RGB(1, 2, 3)); });
        QMouseEvent press(QEvent::MouseButtonPress, at, canvas.mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&canvas, &press);
        const QImage drawn = canvas.picture().Image();
        const QPoint pressed(int(at.x() * ratio.num / ratio.den), int(at.y() * ratio.num / ratio.den));
        const QPoint pixel(pressed.x() * device.den / device.num, pressed.y() * device.den / device.num);
        if (device.num > 1) {
            EXPECT_EQ(drawn.pixel(pixel), qRgb(1, 2, 3)) << "the press drew elsewhere";
        }

        const QImage shown = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QSize view = ViewSize(picture.size(), device);
        ASSERT_GE(shown.width(), view.width());
        ASSERT_GE(shown.height(), view.height());
        QImage want(view, QImage::Format_RGB32);
        for (int w = 0; w < view.height(); ++w)
            for (int v = 0; v < view.width(); ++v)
                want.setPixel(v, w, DevicePixel(drawn, device, v, w));
        EXPECT_EQ(FirstDifference(shown.copy(QRect(QPoint(), view)), want), "");
    }
}

// What the window shows after strokes, each repainting what it changed, is what
// a fresh paint of the whole canvas gives, in device pixels.
TEST(CanvasDevicePixels, StrokesRepaintTheirDevicePixels)
{
    BandPool pool(2);
    for (ViewScale scale : {ViewScale{1, 4}, ViewScale{1, 3}, ViewScale{1, 1}, ViewScale{3, 2}}) {
        SCOPED_TRACE(std::to_string(scale.num) + "/" + std::to_string(scale.den));
        QWidget window;
        Canvas canvas(&window, MixedPicture(201, 149, 3));
        canvas.setBandPool(pool);
        canvas.setScale(scale);
        window.resize(canvas.size());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        for (int x = 20; x <= 180; x += 7) {
            canvas.picture().PSet(float(x * 15), float((30 + x / 3) * 15), RGB(255, 0, 0));
            canvas.picture().Line(float(x * 15), 15, float(x * 15 + 45), 600, RGB(0, 0, 255));
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        // The window's own device pixels, as the offscreen platform keeps them.
        const auto* store = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
        ASSERT_TRUE(store);
        const QImage fresh = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage seen = store->convertToFormat(QImage::Format_RGB32);
        ASSERT_GE(seen.width(), fresh.width());
        EXPECT_EQ(FirstDifference(seen.copy(QRect(QPoint(), fresh.size())), fresh), "");
    }
}

class DevicePictures : public FreshProgram {};

TEST_F(DevicePictures, TheToolboxAndThePickersPointerHaveTheirFinerDrawing)
{
    // At 2 the finer drawing as it is; at 1.5 made to the screen's 24 device
    // pixels, not 16 left to be blown up.
    const double ratio = qApp->devicePixelRatio();
    const QPixmap icon = Window<MDIForm1>().Command4->icon().pixmap(QSize(16, 16), ratio);
    EXPECT_EQ(icon.size(), (QSizeF(16, 16) * ratio).toSize());
    EXPECT_EQ(icon.devicePixelRatio(), ratio);
    if (ratio == 2) {
        EXPECT_EQ(FirstDifference(icon.toImage().convertToFormat(QImage::Format_ARGB32),
                                  QImage(":/assets/icons/tool4@2x.png").convertToFormat(QImage::Format_ARGB32)),
                  "");
    }

    Window<MDIForm1>().ToolCommand_Click(5);
    const QCursor pointer = Window<Form1>().Pc->cursor();
    EXPECT_EQ(pointer.pixmap().size(), (QSizeF(24, 24) * ratio).toSize());
    EXPECT_EQ(pointer.hotSpot(), QPoint(qRound(1 * ratio), qRound(22 * ratio)));
}

} // namespace
