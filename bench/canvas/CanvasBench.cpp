// Cost of one Point and one PSet, and of repainting a whole large canvas.

#include "windows/controls/Canvas.h"

#include <QPainter>
#include <QPixmap>
#include <benchmark/benchmark.h>

static void BM_Point(benchmark::State& state)
{
    Picture canvas(1024, 768);
    float x = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(canvas.Point(x, 301));
        x = x > 15000 ? 1 : x + 15;
    }
}
BENCHMARK(BM_Point);

static void BM_PSet(benchmark::State& state)
{
    Picture canvas(1024, 768);
    float x = 1;
    for (auto _ : state) {
        canvas.PSet(x, 301, 255);
        x = x > 15000 ? 1 : x + 15;
    }
    benchmark::DoNotOptimize(canvas.Image().constBits());
}
BENCHMARK(BM_PSet);

// What the window pays when a whole-image command returns.
static void BM_FullRepaint1024x768(benchmark::State& state)
{
    Canvas canvas(nullptr, 1024, 768);
    QPixmap target(canvas.size());
    for (auto _ : state) {
        canvas.render(&target);
        benchmark::DoNotOptimize(target.cacheKey());
    }
    state.counters["Mpixel/s"] =
        benchmark::Counter(1024.0 * 768 * state.iterations(), benchmark::Counter::kIsRate,
                           benchmark::Counter::kIs1000);
}
BENCHMARK(BM_FullRepaint1024x768)->Unit(benchmark::kMillisecond);
