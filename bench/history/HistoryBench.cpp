// What keeping the history costs the user:
//   BM_BrushStroke   one move of a size-200 brush in a stroke over a 1024 x 768
//                    picture, with the history kept and without (goal: under 1 ms)
//   BM_FilterStep    "RED1" on 4096 x 4096 through the edit path with its step,
//                    x_filter = its time over the filter alone on the same buffer (goal: 2x)
//   BM_UndoRedo      Undo and Redo of that whole-picture step, x_memcpy = its time over
//                    one memcpy of the picture (goal: about 1)

#include "core/commands/FilterCommands.h"
#include "core/filters/ColorFilters.h"
#include "core/picture/History.h"
#include "core/picture/Picture.h"
#include "windows/image/DrawingTools.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

QImage Mixed(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            row[x] = 0xff000000u | uint(x * 2654435761u ^ y * 40503u) & 0xffffffu;
    }
    return image;
}

template <class Work> double Seconds(Work work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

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

double FilterAloneSeconds(const QImage& source)
{
    QImage image = source.copy();
    TintFilter(image, Channel::Red, 5); // pages touched once
    double best = 1e9;
    for (int i = 0; i < 10; ++i)
        best = std::min(best, Seconds([&] { TintFilter(image, Channel::Red, 5); }));
    return best;
}

void BM_FilterStep(benchmark::State& state)
{
    const QImage source = Mixed(4096, 4096);
    Picture picture(source);
    picture.KeepHistory(History::DefaultBudget());
    double total = 0;
    for (auto _ : state)
        total += Seconds([&] {
            if (!RunFilterCommand(picture, FilterCommand::Red, FilterSettings()))
                state.SkipWithError("the command failed");
        });
    state.counters["x_filter"] = total / state.iterations() / FilterAloneSeconds(source);
}
BENCHMARK(BM_FilterStep)->Unit(benchmark::kMillisecond);

double MemcpySeconds(const QImage& source)
{
    std::vector<char> to(source.sizeInBytes());
    std::memcpy(to.data(), source.constBits(), to.size());
    double best = 1e9;
    for (int i = 0; i < 10; ++i)
        best = std::min(best, Seconds([&] {
                            std::memcpy(to.data(), source.constBits(), to.size());
                            benchmark::DoNotOptimize(to.data());
                        }));
    return best;
}

void BM_UndoRedo(benchmark::State& state)
{
    const QImage source = Mixed(4096, 4096);
    Picture picture(source);
    picture.KeepHistory(History::DefaultBudget());
    if (!RunFilterCommand(picture, FilterCommand::Red, FilterSettings()))
        state.SkipWithError("the command failed");
    double total = 0;
    for (auto _ : state)
        total += Seconds([&] {
            picture.Undo();
            picture.Redo();
        });
    state.counters["x_memcpy"] = total / state.iterations() / 2 / MemcpySeconds(source);
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMillisecond);

} // namespace
