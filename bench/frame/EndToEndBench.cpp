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
#include "windows/controls/EditFailure.h"
#include "windows/controls/WaitCursor.h"
#include "windows/holders/Form7.h"
#include "windows/image/Form1.h"

#include <QAction>
#include <QCoreApplication>
#include <QScrollBar>
#include <QTest>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The image window on the screen with the 4096 x 4096 picture; null, the
// benchmark skipped, when that cannot be had.
Form1* ShownImageWindow(benchmark::State& state)
{
    static bool shown = false;
    Form1& image = Window<Form1>();
    if (!shown) {
        if (!image.Pc->picture().Replace("Open", MixedPicture(4096, 4096, 1))) {
            state.SkipWithError("no 4096 x 4096 picture");
            return nullptr;
        }
        image.Timer1_Timer(); // the window fits the canvas
        if (!QTest::qWaitForWindowExposed(&Window<MDIForm1>())) {
            state.SkipWithError("no image window on the screen");
            return nullptr;
        }
        QCoreApplication::processEvents();
        shown = true;
    }
    return &image;
}

// The canvas hands its change to Qt on the next pass of the event loop; the
// pass after that paints what of it shows and flushes it.
void WaitForRepaint(Form1& image)
{
    while (!image.Pc->dirtyRect().isEmpty())
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

void FromMenuToScreen(FilterCommand command, Form1& image)
{
    Window<MDIForm1>().FilterItem(command)->trigger();
    WaitForRepaint(image);
}

// Each iteration runs the command from its menu action to the repaint, then
// the two baselines on a copy of the canvas, so that all three see the same
// load; the ratios are of the sums. first_ms is the command's first run.
void BM_MenuCommandToScreen(benchmark::State& state, FilterCommand command)
{
    Form1* shown = ShownImageWindow(state);
    if (!shown)
        return;
    Form1& image = *shown;
    MDIForm1& main = Window<MDIForm1>();
    auto toScreen = [&] { FromMenuToScreen(command, image); };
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

// "Sea2 XY" from its menu action to the repaint, its scratch file written
// meanwhile on the writer's thread, beside the same warp on the same path with
// no writer: each run alternately, the file finished, untimed, before the
// next. x_no_writer is the median of the first over the median of the second.
void BM_Sea2BesideTheScratchWriter(benchmark::State& state)
{
    Form1* shown = ShownImageWindow(state);
    if (!shown)
        return;
    Form1& image = *shown;
    MDIForm1& main = Window<MDIForm1>();
    const auto withWriter = [&] { FromMenuToScreen(FilterCommand::Sea2XY, image); };
    const auto withoutWriter = [&] {
        const FilterSettings settings{
            .pool = main.Bands, .strength = main.CSize->value(), .frozenCopy = &Window<Form7>().Pc->picture()};
        EditDone(WhileWaiting([&] { return RunFilterCommand(image.Pc->picture(), FilterCommand::Sea2XY, settings); }),
                 "Tintora");
        WaitForRepaint(image);
    };
    std::vector<double> with, without;
    for (auto _ : state) {
        with.push_back(Seconds(withWriter));
        state.SetIterationTime(with.back());
        main.Scratch.Wait();
        without.push_back(Seconds(withoutWriter));
    }
    state.counters["without_ms"] = Median(without) * 1e3;
    state.counters["x_no_writer"] = Median(with) / Median(without);
}
BENCHMARK(BM_Sea2BesideTheScratchWriter)->Unit(benchmark::kMillisecond)->Iterations(9)->UseManualTime();

} // namespace
