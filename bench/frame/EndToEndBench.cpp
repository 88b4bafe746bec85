// Each Filter-menu command on a shown 4096 x 4096 image window, from the menu
// action to the canvas's repaint having been handed to the window system,
// beside two baselines on the same canvas:
//   x_memcpy    its time over one single-thread memcpy of the canvas
//   x_pass      its time over one in-place read-and-write pass by the band threads
// Run it on the offscreen platform (the default here) or on a real X server with
// QT_QPA_PLATFORM=xcb.

#include "support/Baselines.h"
#include "tests/support/TestPictures.h"

#include "core/commands/FilterCommands.h"
#include "frame/MDIForm1.h"
#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/image/Form1.h"

#include <QAction>
#include <QCoreApplication>
#include <QTest>

namespace {

// The image window on the screen with the 4096 x 4096 picture; null when that cannot be had.
Form1* ShownImageWindow()
{
    static bool shown = false;
    Form1& image = Window<Form1>();
    if (!shown) {
        if (!image.Pc->picture().Replace(MixedPicture(4096, 4096, 1)))
            return nullptr;
        image.Timer1_Timer(); // the window fits the canvas
        if (!QTest::qWaitForWindowExposed(&Window<MDIForm1>()))
            return nullptr;
        QCoreApplication::processEvents();
        shown = true;
    }
    return &image;
}

double PassSeconds(const QImage& canvas)
{
    QImage image = canvas.copy();
    return BestSeconds([&] { InPlacePass(image); });
}

void BM_MenuCommandToScreen(benchmark::State& state, QAction* MDIForm1::*item)
{
    Form1* shown = ShownImageWindow();
    if (!shown) {
        state.SkipWithError("no 4096 x 4096 image window on the screen");
        return;
    }
    Form1& image = *shown;
    MDIForm1& main = Window<MDIForm1>();
    double total = 0;
    for (auto _ : state) {
        total += Seconds([&] {
            (main.*item)->trigger();
            // The canvas hands its change to Qt on the next pass of the event
            // loop; the pass after that paints what of it shows and flushes it.
            while (!image.Pc->dirtyRect().isEmpty())
                QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        });
    }
    const QImage& canvas = image.Pc->picture().Image();
    const double each = total / state.iterations();
    state.counters["x_memcpy"] = each / MemcpySeconds(canvas);
    state.counters["x_pass"] = each / PassSeconds(canvas);
}

} // namespace

#define COMMAND(item) BENCHMARK_CAPTURE(BM_MenuCommandToScreen, item, &MDIForm1::item)->Unit(benchmark::kMillisecond)->Iterations(8)
COMMAND(mnuUndCol);
COMMAND(mnuRed);
COMMAND(mnuGreen);
COMMAND(mnuBlue);
COMMAND(mnuRGB1);
COMMAND(mnuRGB2);
COMMAND(mnuRGB3);
COMMAND(mnutc);
COMMAND(mnutc2);
COMMAND(mnuCol1);
COMMAND(mnuSolnce);
COMMAND(mnuCirlce);
COMMAND(mnuSea);
COMMAND(mnuSea2);
COMMAND(mnuSea2X);
COMMAND(mnuSea2Y);
COMMAND(mnuUnSea2);
