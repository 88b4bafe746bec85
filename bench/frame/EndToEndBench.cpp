// Each Filter-menu command of the commands' table on a shown 4096 x 4096 image
// window, from the menu action to the canvas's repaint having been handed to
// the window system, beside two baselines on the same canvas:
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
#include <cstring>
#include <string>
#include <vector>

namespace {

// The image window on the screen with the 4096 x 4096 picture; null when that cannot be had.
Form1* ShownImageWindow()
{
    static bool shown = false;
    Form1& image = Window<Form1>();
    if (!shown) {
        if (!image.Pc->picture().Replace("Open", MixedPicture(4096, 4096, 1)))
            return nullptr;
        image.Timer1_Timer(); // the window fits the canvas
        if (!QTest::qWaitForWindowExposed(&Window<MDIForm1>()))
            return nullptr;
        QCoreApplication::processEvents();
        shown = true;
    }
    return &image;
}

// Each iteration runs the command from its menu action to the repaint, then
// the two baselines on a copy of the canvas, so that all three see the same
// load; the ratios are of the sums. first_ms is the command's first run.
void BM_MenuCommandToScreen(benchmark::State& state, FilterCommand command)
{
    Form1* shown = ShownImageWindow();
    if (!shown) {
        state.SkipWithError("no 4096 x 4096 image window on the screen");
        return;
    }
    Form1& image = *shown;
    MDIForm1& main = Window<MDIForm1>();
    auto toScreen = [&] {
        main.FilterItem(command)->trigger();
        // The canvas hands its change to Qt on the next pass of the event
        // loop; the pass after that paints what of it shows and flushes it.
        while (!image.Pc->dirtyRect().isEmpty())
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    const double first = Seconds(toScreen);
    QImage passed = image.Pc->picture().Image().copy();
    std::vector<char> copy(passed.sizeInBytes());
    double total = 0, pass = 0, memcpys = 0;
    for (auto _ : state) {
        const double each = Seconds(toScreen);
        state.SetIterationTime(each);
        total += each;
        pass += Seconds([&] { InPlacePass(main.Bands, passed); });
        memcpys += Seconds([&] {
            std::memcpy(copy.data(), passed.constBits(), copy.size());
            benchmark::ClobberMemory();
        });
    }
    state.counters["x_memcpy"] = total / memcpys;
    state.counters["x_pass"] = total / pass;
    state.counters["first_ms"] = first * 1e3;
}

// One benchmark for each command of the commands' table, named by its caption.
const bool Registered = [] {
    for (const FilterCommandRow& row : FilterCommandRows())
        benchmark::RegisterBenchmark(("BM_MenuCommandToScreen/" + std::string(row.caption)).c_str(),
                                     BM_MenuCommandToScreen, row.command)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(8)
            ->UseManualTime();
    return true;
}();

} // namespace
