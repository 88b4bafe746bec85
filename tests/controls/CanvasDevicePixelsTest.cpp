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
#include <optional>

namespace {

// The screen's device pixels to the widget's pixels, 2 / 1 or 3 / 2.
ViewScale Ratio()
{
    const double r = qApp->devicePixelRatio();
    return r == 2 ? ViewScale{2, 1} : ViewScale{3, 2};
}

// The picture pixels device pixel v of the view at scale s (device pixels to
// picture pixels) is worked out from: the den x den block it is the mean of
// where num is 1, else the picture pixel under it.
QRect ShownAt(ViewScale s, QPoint v)
{
    if (s.num > 1)
        return QRect(v.x() * s.den / s.num, v.y() * s.den / s.num, 1, 1);
    return QRect(v * s.den, QSize(s.den, s.den));
}

// The view of picture at device scale s, each device pixel the mean, rounded
// half up, of the picture pixels it is worked out from.
QImage DeviceView(const QImage& picture, ViewScale s)
{
    QImage view(ViewSize(picture.size(), s), QImage::Format_RGB32);
    for (int w = 0; w < view.height(); ++w)
        for (int v = 0; v < view.width(); ++v) {
            const QRect block = ShownAt(s, {v, w}) & picture.rect();
            int sum[3] = {}, n = 0;
            for (int y = block.top(); y <= block.bottom(); ++y)
                for (int x = block.left(); x <= block.right(); ++x, ++n) {
                    const QRgb p = picture.pixel(x, y);
                    sum[0] += qRed(p), sum[1] += qGreen(p), sum[2] += qBlue(p);
                }
            view.setPixel(v, w, qRgb((2 * sum[0] + n) / (2 * n), (2 * sum[1] + n) / (2 * n),
                                     (2 * sum[2] + n) / (2 * n)));
        }
    return view;
}

ViewScale Times(ViewScale a, ViewScale b)
{
    const int num = a.num * b.num, den = a.den * b.den, common = std::gcd(num, den);
    return {num / common, den / common};
}

// Scales whose device pixels are a half of the picture's each way, or are
// covered by picture pixels. (Smaller means come from the reduced copies,
// each the rounded mean of the one above, as at a ratio of 1.)
std::vector<ViewScale> ExactScales(ViewScale ratio)
{
    return ratio.num == 2 ? std::vector<ViewScale>{{1, 4}, {1, 2}, {3, 2}, {2, 1}, {4, 1}}
                          : std::vector<ViewScale>{{1, 3}, {2, 3}, {1, 1}, {2, 1}, {3, 1}};
}

// The window's own device pixels, as the offscreen platform keeps them.
QImage DevicePixelsOf(QWidget& window)
{
    const auto* store = dynamic_cast<const QImage*>(window.backingStore()->paintDevice());
    return store ? store->convertToFormat(QImage::Format_RGB32) : QImage();
}

// Where the window's device pixels show the view of canvas, laid on whole
// device pixels beside its corner: as much of the view as lies on device pixels
// wholly inside the canvas and the window. (Where the corner lies between two
// device pixels, half of one at the far edge lies beyond the canvas.)
std::optional<QPoint> ViewIn(QWidget& window, const QWidget& canvas, const QImage& view)
{
    const QImage seen = DevicePixelsOf(window);
    const double ratio = canvas.devicePixelRatioF();
    const QRectF exact(QPointF(canvas.mapTo(&window, QPoint())) * ratio, QSizeF(canvas.size()) * ratio);
    const QRect inside = QRect(QPoint(int(std::ceil(exact.left())), int(std::ceil(exact.top()))),
                               QPoint(int(std::floor(exact.right())) - 1, int(std::floor(exact.bottom())) - 1)) &
                         seen.rect();
    for (const double y : {std::floor(exact.top()), std::ceil(exact.top())})
        for (const double x : {std::floor(exact.left()), std::ceil(exact.left())}) {
            const QRect at(QPoint(int(x), int(y)), view.size());
            const QRect shown = at & inside;
            if (!shown.isEmpty() && seen.copy(shown) == view.copy(shown.translated(-at.topLeft())))
                return at.topLeft();
        }
    return {};
}

TEST(CanvasDevicePixels, EachDevicePixelFollowsItsRule)
{
    const ViewScale ratio = Ratio();
    ASSERT_EQ(qApp->devicePixelRatio(), double(ratio.num) / ratio.den);
    BandPool pool(2);
    const QImage picture = MixedPicture(203, 151, 7);
    for (ViewScale scale : ExactScales(ratio)) {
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
        const QImage want = DeviceView(drawn, device);
        ASSERT_GE(shown.width(), want.width());
        ASSERT_GE(shown.height(), want.height());
        EXPECT_EQ(FirstDifference(shown.copy(want.rect()), want), "");
    }
}

// What the window shows after strokes, each repainting what it changed, is what
// a fresh paint of the whole canvas gives, in device pixels; also where the
// canvas's corner lies between two device pixels.
TEST(CanvasDevicePixels, StrokesRepaintTheirDevicePixels)
{
    BandPool pool(2);
    for (const QPoint corner : {QPoint(0, 0), QPoint(69, 43)})
        for (ViewScale scale : {ViewScale{1, 4}, ViewScale{1, 3}, ViewScale{1, 1}, ViewScale{3, 2}}) {
            SCOPED_TRACE(std::to_string(scale.num) + "/" + std::to_string(scale.den) + " at " +
                         std::to_string(corner.x()) + ", " + std::to_string(corner.y()));
            QWidget window;
            Canvas canvas(&window, MixedPicture(201, 149, 3));
            canvas.setBandPool(pool);
            canvas.setScale(scale);
            canvas.move(corner);
            window.resize(canvas.size() + QSize(corner.x(), corner.y()));
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            for (int x = 20; x <= 180; x += 7) {
                canvas.picture().PSet(float(x * 15), float((30 + x / 3) * 15), RGB(255, 0, 0));
                canvas.picture().Line(float(x * 15), 15, float(x * 15 + 45), 600, RGB(0, 0, 255));
                QCoreApplication::processEvents();
            }
            QCoreApplication::processEvents();
            const QImage fresh = canvas.grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QSize view = ViewSize(canvas.picture().size(), Times(scale, Ratio()));
            EXPECT_TRUE(ViewIn(window, canvas, fresh.copy(QRect(QPoint(), view))))
                << "the window does not show what a fresh paint of the canvas gives";
        }
}

// Where the canvas's corner lies between two device pixels (at a ratio of 1.5
// a corner 69 pixels into the window lies at 103.5), the view lies on whole
// device pixels beside it, and a press lands on the picture pixel the device
// pixel under the pointer shows: the window hands the canvas the pointer's
// place rounded to the canvas's pixels, and its own place to the device pixel.
TEST(CanvasDevicePixels, APressLandsOnThePixelShownUnderThePointer)
{
    const ViewScale ratio = Ratio();
    const double dpr = qApp->devicePixelRatio();
    BandPool pool(2);
    const QImage picture = MixedPicture(151, 117, 5);
    // A corner between device pixels, and one left of the window, a third
    // of the view hidden there.
    for (const bool leftOfWindow : {false, true})
        for (ViewScale scale : ExactScales(ratio)) {
            const ViewScale device = Times(scale, ratio);
            QWidget window;
            Canvas canvas(&window, picture);
            canvas.setBandPool(pool);
            canvas.setScale(scale);
            const QPoint corner = leftOfWindow ? QPoint(-(canvas.width() / 3 | 1), 21) : QPoint(69, 43);
            SCOPED_TRACE(std::to_string(scale.num) + "/" + std::to_string(scale.den) + " at " +
                         std::to_string(corner.x()) + ", " + std::to_string(corner.y()));
            canvas.move(corner);
            window.resize(canvas.width() + 80, canvas.height() + corner.y() + 20);
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            QCoreApplication::processEvents();

            const QImage view = DeviceView(picture, device);
            const std::optional<QPoint> origin = ViewIn(window, canvas, view);
            ASSERT_TRUE(origin) << "the window does not show the view on whole device pixels";

            std::optional<QPoint> pressed;
            QObject::connect(&canvas, &Canvas::MouseDown, &canvas, [&pressed](int, int, float x, float y) {
                pressed = QPoint(TwipToPixel(x), TwipToPixel(y));
            });
            // Down a diagonal of device pixels, as the window system tells
            // the window of them: in its own pixels, a device pixel's worth apart.
            const QPoint from = QPoint(std::max(origin->x(), 0), origin->y()) + QPoint(11, 7);
            for (int i = 0; i < 12; ++i) {
                const QPoint at = from + QPoint(i, i);
                const QPointF inWindow = QPointF(at) / dpr;
                for (const auto& [type, held] : {std::pair(QEvent::MouseButtonPress, Qt::MouseButtons(Qt::LeftButton)),
                                                 std::pair(QEvent::MouseButtonRelease, Qt::MouseButtons())}) {
                    QMouseEvent event(type, inWindow, inWindow, window.mapToGlobal(inWindow), Qt::LeftButton,
                                      held, Qt::NoModifier);
                    QApplication::sendEvent(window.windowHandle(), &event);
                }
                const QRect shown = ShownAt(device, at - *origin);
                ASSERT_TRUE(pressed) << "no press reached the canvas at device pixel " << at.x() << ", " << at.y();
                EXPECT_TRUE(shown.contains(*pressed))
                    << "at device pixel " << at.x() << ", " << at.y() << " the press landed on " << pressed->x()
                    << ", " << pressed->y() << ", where the screen shows " << shown.x() << ", " << shown.y();
                pressed.reset();
            }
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
