// What keeping the history costs the user:
//   BM_BrushStroke   one move of a size-200 brush in a stroke over a 1024 x 768
//                    picture, with the history kept and without (goal: under 1 ms)
//   BM_FilterStep    "RED1" and "Undo colors" on 4096 x 4096 through the edit path with
//                    their steps, x_filter = the time over the kernel alone (goal: 2x);
//                    held_MiB = what the history keeps once full, within its budget
//                    (512 MiB at most), nothing for "Undo colors", its own inverse
//   BM_UndoRedo      Undo and Redo of a whole-picture step, x_memcpy = its time over
//                    two memcpys of the picture (goal: under 1; they trade pictures)

#include "support/Baselines.h"
#include "tests/support/TestPictures.h"

#include "core/commands/FilterCommands.h"
#include "core/picture/BandPool.h"
#include "core/picture/History.h"
#include "core/picture/Memory.h"
#include "core/picture/Picture.h"
#include "core/picture/UsableCpus.h"
#include "core/tools/DrawingTools.h"

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

void BM_BrushStroke(benchmark::State& state)
{
    const bool history = state.range(0);
    Picture picture(1024, 768);
    if (history)
        picture.KeepHistory(History::DefaultBudget());
    float x = 3000;
    for (auto _ : state) {
        BrushTool(picture, x, 5760, RGB(20, 40, 60), 200);
        x = x > 12000 ? 3000 : x + 45; // a drag across, three pixels a move
    }
    picture.EndStroke();
    state.SetLabel(history ? "history" : "no history");
}
BENCHMARK(BM_BrushStroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The command's kernel alone, as it runs without a history: from the picture
// into a second one of its size whose pages are already in, or in place.
void KernelAlone(const FilterCommandRow& row, const FilterSettings& settings, const QImage& from, QImage& to)
{
    if (row.ownInverse)
        row.remake(settings, to, to);
    else
        row.remake(settings, from, to);
    benchmark::ClobberMemory();
}

// What the process holds now, from the kernel's count.
double ResidentMiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return 0;
}

// Each iteration runs the command with its step, then the kernel alone on a
// picture of the same size, so that both see the same load; the ratio is of
// the sums. Run long enough for the history to fill its budget, after which
// every step lets go of the oldest: held_MiB is what the history then keeps,
// steps and spare memory together, and resident_MiB what the process holds,
// the benchmark's own three pictures of 64 MiB included.
void BM_FilterStep(benchmark::State& state, FilterCommand command)
{
    BandPool pool(UsableCpus());
    const FilterCommandRow& row = FilterRow(command);
    const FilterSettings settings{.pool = pool};
    const QImage source = MixedPicture(4096, 4096, 1);
    Picture picture(source);
    picture.KeepHistory(History::DefaultBudget());
    QImage from = source.copy(), to = source.copy();
    double step = 0, alone = 0;
    for (auto _ : state) {
        const double each = Seconds([&] {
            if (!RunFilterCommand(picture, command, settings))
                state.SkipWithError("the command failed");
        });
        state.SetIterationTime(each);
        step += each;
        alone += Seconds([&] { KernelAlone(row, settings, from, to); });
    }
    state.counters["x_filter"] = step / alone;
    state.counters["held_MiB"] =
        double(picture.history()->bytes() + picture.history()->spares()->bytes()) / (1 << 20);
    state.counters["resident_MiB"] = ResidentMiB();
}
BENCHMARK_CAPTURE(BM_FilterStep, RED1, FilterCommand::Red)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(80)
    ->UseManualTime();
BENCHMARK_CAPTURE(BM_FilterStep, UndoColors, FilterCommand::UndoColors)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(80)
    ->UseManualTime();

// Undo and Redo of a whole-picture step, each pair beside two memcpys of the
// picture; first_ms is the first pair, on a picture that shares its pixels with
// another and so is copied once before it can be written.
void BM_UndoRedo(benchmark::State& state)
{
    BandPool pool(UsableCpus());
    const QImage source = MixedPicture(4096, 4096, 1);
    Picture picture(source);
    picture.KeepHistory(History::DefaultBudget());
    if (!RunFilterCommand(picture, FilterCommand::Red, {.pool = pool}))
        state.SkipWithError("the command failed");
    std::vector<char> copy(source.sizeInBytes());
    const double first = Seconds([&] {
        picture.Undo();
        picture.Redo();
    });
    double travel = 0, memcpys = 0;
    for (auto _ : state) {
        const double each = Seconds([&] {
            picture.Undo();
            picture.Redo();
        });
        state.SetIterationTime(each);
        travel += each;
        memcpys += Seconds([&] {
            for (int i = 0; i < 2; ++i) {
                std::memcpy(copy.data(), source.constBits(), copy.size());
                benchmark::ClobberMemory();
            }
        });
    }
    state.counters["x_memcpy"] = travel / memcpys;
    state.counters["first_ms"] = first * 1e3;
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMillisecond)->Iterations(100)->UseManualTime();

} // namespace
