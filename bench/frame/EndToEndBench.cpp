// What the user waits for on a shown image window, from the menu action or
// key to the canvas's repaint on the screen (on a real X server, after a round
// trip to it once the paint is handed over), each
// run followed by the two baselines on a buffer of the picture's size (see
// support/Baselines.h) and reduced, as they are, by the median:
//   BM_MenuCommandToScreen/<caption>/<size>   every Filter-menu command on 4096 x 4096,
//       "RED1" and "Sea2 XY" also on 8192 x 8192 and 16384 x 16384. first_ms is the
//       first run straight after the picture was opened (cold: no command has touched
//       it, the history holds nothing of its size, and no pause let the memory for the
//       next picture be made ready), warm_ms the median of the repeats, each after a
//       pause as between two clicks of the user.
//   BM_FirstAfterPause/<caption>/<size>   the same first run, after a pause of
//       IdleMs once the picture was opened: first_ms.
//   BM_UndoRedoToScreen/<size>   Undo and Redo of "RED1": undo_ms, redo_ms.
//   BM_UndoSea2ToScreen/<size>   Undo of "Sea2 XY" straight after it, while its
//       scratch file may still be being written (its rows are then written after
//       the Undo, on a large picture on the job thread, so that the first stroke
//       after copies nothing): straight_ms to the screen, straight_free_ms until
//       edits are taken again, beside the Undo once the file is written: written_ms.
//   BM_StrokeToScreen/<before>/<size>   a pencil stroke (press, one move, release)
//       right after "RED1", "RED1" then Undo, "Sea2 XY" then Undo, or Ctrl+C: first_ms,
//       beside the stroke after it, other_ms.
// Before each warm run the program is left idle for a moment, as between two
// clicks of the user. The scratch file goes to a temporary folder. peak_MiB is what the process held at most during the
// benchmark, less the baselines' buffers. Run it on the offscreen platform (the default here) or on a real X
// server with QT_QPA_PLATFORM=xcb.

#include "support/Baselines.h"
#include "support/RoundTrip.h"
#include "tests/support/TestPictures.h"

#include "core/commands/FilterCommands.h"
#include "core/picture/Memory.h"
#include "frame/MDIForm1.h"
#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/controls/EditReport.h"
#include "windows/controls/WaitCursor.h"
#include "windows/holders/Form7.h"
#include "windows/image/Form1.h"

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int IdleMs = 700;

// The program at rest for IdleMs, its window's thread asleep in the event
// loop as between two clicks, so that the threads that run only on an idle
// processor (the memory made ready, the scratch file) have it.
void Idle()
{
    QEventLoop rest;
    QTimer::singleShot(IdleMs, &rest, &QEventLoop::quit);
    rest.exec();
    // Work that goes on after the screen showed its result (after an Undo, the
    // frozen copy's scratch file rows) ends before the next action.
    while (Window<MDIForm1>().Working())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// Runs what the user did, then the event loop until the canvas's repaint has
// been handed to the window system.
double ToScreen(const std::function<void()>& action)
{
    Form1& image = Window<Form1>();
    bool handed = false;
    const QMetaObject::Connection settled =
        QObject::connect(image.Pc, &Canvas::ViewChanged, [&] { handed = true; });
    const double seconds = Seconds([&] {
        action();
        // The canvas hands its change to Qt on the next pass of the event
        // loop (every action timed here changes the picture); the pass after
        // that paints what of it shows and flushes it. Meanwhile the window's
        // thread sleeps as the program's does, until something comes (a
        // command on a large picture runs on another thread): spinning here
        // would take a processor from the work.
        while (!handed)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::processEvents();
        RoundTrip();
    });
    QObject::disconnect(settled);
    return seconds;
}

// A picture of side x side, as if just read from a file: in memory of its
// own, written once, the history holding nothing of its size.
QImage Opened(int side)
{
    static const QImage tile = MixedPicture(1024, 1024, 1);
    QImage picture = NewImage(QSize(side, side));
    for (int y = 0; y < side; ++y)
        std::memcpy(picture.scanLine(y), tile.constScanLine(y % 1024), 4096);
    for (int y = 0; y < side; ++y)
        for (int x = 4096; x < side * 4; x += 4096)
            std::memcpy(picture.scanLine(y) + x, picture.constScanLine(y), 4096);
    return picture;
}

// A fresh image window, shown, with the picture opened in it, and the peak
// memory counted from here; null, the benchmark skipped, when that cannot be
// had. Whatever the last benchmark left in the history goes with the window it
// closed.
Form1* ShowOpened(benchmark::State& state, int side)
{
    if (IsLoaded<Form1>())
        Window<Form1>().Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ResetPeakMemory();
    static QTemporaryDir scratch;
    Window<MDIForm1>().ScratchFolders = {scratch.path()};
    Form1& image = Window<Form1>();
    if (!image.Pc->picture().Replace("Open", Opened(side))) {
        state.SkipWithError("no memory for the picture");
        return nullptr;
    }
    image.Timer1_Timer(); // the window fits the canvas
    if (!QTest::qWaitForWindowExposed(&Window<MDIForm1>())) {
        state.SkipWithError("no image window on the screen");
        return nullptr;
    }
    // The new picture's repaint handed to Qt, painted and on the screen.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    RoundTrip();
    return &image;
}

std::function<void()> Command(FilterCommand command)
{
    return [command] { Window<MDIForm1>().FilterItem(command)->trigger(); };
}

void Undo()
{
    Window<MDIForm1>().keyUndo->trigger();
}

void Redo()
{
    Window<MDIForm1>().keyRedo->trigger();
}

// A pencil stroke across the middle of the canvas: a press, one move, a release.
void Stroke()
{
    static int row = 0;
    Form1& image = Window<Form1>();
    const float y = float(300 + (row++ % 200)) * 15;
    image.Pc_MouseDown(1, 0, 300 * 15, y);
    image.Pc_MouseMove(1, 0, 600 * 15, y);
    image.Pc_MouseUp(1, 0, 600 * 15, y);
}

void BM_MenuCommandToScreen(benchmark::State& state, FilterCommand command, int side)
{
    Form1* image = ShowOpened(state, side);
    if (!image)
        return;
    MDIForm1& main = Window<MDIForm1>();
    const double first = ToScreen(Command(command));
    Baselines baselines(main.Bands, image->Pc->picture().Image());
    std::vector<double> warm;
    for (auto _ : state) {
        Idle();
        warm.push_back(ToScreen(Command(command)));
        state.SetIterationTime(warm.back());
        baselines.Run();
    }
    state.counters["first_ms"] = first * 1e3;
    baselines.Report(state, "warm", warm);
    state.counters["first_x_warm"] = first / Median(warm);
    baselines.ReportBaselines(state);
    state.counters["peak_MiB"] = PeakMiB() - baselines.MiB();
}

void BM_FirstAfterPause(benchmark::State& state, FilterCommand command, int side)
{
    std::vector<double> first;
    for (auto _ : state) {
        if (!ShowOpened(state, side))
            return;
        Idle();
        first.push_back(ToScreen(Command(command)));
        state.SetIterationTime(first.back());
    }
    state.counters["first_ms"] = Median(first) * 1e3;
}

void BM_UndoRedoToScreen(benchmark::State& state, int side)
{
    Form1* image = ShowOpened(state, side);
    if (!image)
        return;
    MDIForm1& main = Window<MDIForm1>();
    ToScreen(Command(FilterCommand::Red));
    Baselines baselines(main.Bands, image->Pc->picture().Image());
    std::vector<double> undo, redo;
    for (auto _ : state) {
        Idle();
        undo.push_back(ToScreen(Undo));
        Idle();
        redo.push_back(ToScreen(Redo));
        state.SetIterationTime(undo.back() + redo.back());
        baselines.Run();
    }
    if (!image->Pc->picture().history()->canUndo())
        state.SkipWithError("nothing was undone");
    baselines.Report(state, "undo", undo);
    baselines.Report(state, "redo", redo);
    baselines.ReportBaselines(state);
    state.counters["peak_MiB"] = PeakMiB() - baselines.MiB();
}

void BM_UndoSea2ToScreen(benchmark::State& state, int side)
{
    Form1* image = ShowOpened(state, side);
    if (!image)
        return;
    MDIForm1& main = Window<MDIForm1>();
    std::vector<double> straight, released, written;
    for (auto _ : state) {
        Idle();
        ToScreen(Command(FilterCommand::Sea2XY));
        // The letting go goes on on the job thread after the repaint; edits wait for it.
        QElapsedTimer undo;
        undo.start();
        straight.push_back(ToScreen(Undo));
        while (main.Working())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        released.push_back(double(undo.nsecsElapsed()) * 1e-9);
        state.SetIterationTime(straight.back());
        Idle();
        ToScreen(Command(FilterCommand::Sea2XY));
        main.Scratch.Wait();
        Idle();
        written.push_back(ToScreen(Undo));
    }
    if (!image->Pc->picture().Image().isDetached())
        state.SkipWithError("the picture's pixels are shared after Undo");
    state.counters["straight_ms"] = Median(straight) * 1e3;
    state.counters["straight_free_ms"] = Median(released) * 1e3;
    state.counters["written_ms"] = Median(written) * 1e3;
}

// What the stroke comes right after.
struct Before {
    const char* name;
    void (*action)();
};
constexpr Before Befores[] = {
    {"RED1", [] { ToScreen(Command(FilterCommand::Red)); }},
    {"RED1 + Undo",
     [] {
         ToScreen(Command(FilterCommand::Red));
         ToScreen(Undo);
     }},
    {"Sea2 XY + Undo",
     [] {
         ToScreen(Command(FilterCommand::Sea2XY));
         ToScreen(Undo);
     }},
    {"Ctrl+C", [] { Window<MDIForm1>().keyCopy->trigger(); }},
};

void BM_StrokeToScreen(benchmark::State& state, Before before, int side)
{
    if (!ShowOpened(state, side))
        return;
    std::vector<double> first, other;
    for (auto _ : state) {
        before.action();
        Idle();
        first.push_back(ToScreen(Stroke));
        state.SetIterationTime(first.back());
        Idle();
        other.push_back(ToScreen(Stroke));
    }
    state.counters["first_ms"] = Median(first) * 1e3;
    state.counters["other_ms"] = Median(other) * 1e3;
    state.counters["peak_MiB"] = PeakMiB();
}

const bool Registered = [] {
    // Appended, not "/" + ...: GCC 12 warns falsely of an overlap (-Wrestrict) in that.
    auto at = [](int side) { return std::string("/").append(std::to_string(side)) + "x" + std::to_string(side); };
    for (const int side : {4096, 8192, 16384}) {
        const int repeats = side > 8192 ? 4 : 8;
        for (const FilterCommandRow& row : FilterCommandRows()) {
            if (side > 4096 && row.command != FilterCommand::Red && row.command != FilterCommand::Sea2XY)
                continue;
            benchmark::RegisterBenchmark(("BM_MenuCommandToScreen/" + std::string(row.caption) + at(side)).c_str(),
                                         BM_MenuCommandToScreen, row.command, side)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(repeats)
                ->UseManualTime();
            if (row.command == FilterCommand::Red || row.command == FilterCommand::Sea2XY)
                benchmark::RegisterBenchmark(("BM_FirstAfterPause/" + std::string(row.caption) + at(side)).c_str(),
                                             BM_FirstAfterPause, row.command, side)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(3)
                    ->UseManualTime();
        }
        benchmark::RegisterBenchmark(("BM_UndoRedoToScreen" + at(side)).c_str(), BM_UndoRedoToScreen, side)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(repeats)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("BM_UndoSea2ToScreen" + at(side)).c_str(), BM_UndoSea2ToScreen, side)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(repeats)
            ->UseManualTime();
        for (const Before& before : Befores)
            benchmark::RegisterBenchmark(("BM_StrokeToScreen/" + std::string(before.name) + at(side)).c_str(),
                                         BM_StrokeToScreen, before, side)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(repeats)
                ->UseManualTime();
    }
    return true;
}();

// "Sea2 XY" from its menu action to the repaint, its scratch file written
// meanwhile on the writer's thread, beside the same warp on the same path with
// no writer: each run alternately, the file finished, untimed, before the
// next. x_no_writer is the median of the first over the median of the second.
void BM_Sea2BesideTheScratchWriter(benchmark::State& state)
{
    Form1* image = ShowOpened(state, 4096);
    if (!image)
        return;
    MDIForm1& main = Window<MDIForm1>();
    const auto withWriter = [] { ToScreen(Command(FilterCommand::Sea2XY)); };
    const auto withoutWriter = [&] {
        const FilterSettings settings{
            .pool = main.Bands, .strength = main.CSize->value(), .frozenCopy = &Window<Form7>().Pc};
        ToScreen([&] {
            ReportEdit(WhileWaiting([&] { return RunFilterCommand(image->Pc->picture(), FilterCommand::Sea2XY, settings); }),
                     "Tintora");
        });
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
