// The effects on 1024 x 768 and 4096 x 4096 pictures, each beside a memcpy of
// the same buffer and beside the plain Point/PSet walk it must agree with.
// "xMemcpy" is the effect's time over that memcpy's (one thread). Goals on
// 4096 x 4096: "Sea" within 3x, on all cores and on two (taskset -c 0,1), each
// "Sea2" walk within 4x, each stamp under 1 ms. The "Sea2" file round trip is
// reported on its own.

#include "../../tests/effects/Oracles.h"
#include "support/Baselines.h"

#include "core/effects/Sea.h"
#include "core/effects/Sea2.h"
#include "core/effects/Stamp.h"
#include "core/files/ScratchFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <vector>

namespace {

constexpr int Strength = 200;

QImage TestImage(const benchmark::State& state)
{
    return MixedPicture(int(state.range(0)), int(state.range(1)), 1);
}

// Runs work each iteration and reports its time over memcpy's.
template <class Work> void Timed(benchmark::State& state, const QImage& picture, Work work)
{
    const double copy = MemcpySeconds(picture);
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["xMemcpy"] = total / state.iterations() / copy;
}

void BM_Memcpy(benchmark::State& state)
{
    const QImage picture = TestImage(state);
    std::vector<char> to(picture.sizeInBytes());
    for (auto _ : state) {
        std::memcpy(to.data(), picture.constBits(), to.size());
        benchmark::DoNotOptimize(to.data());
    }
}

void BM_Sea(benchmark::State& state)
{
    QImage picture = TestImage(state);
    Timed(state, picture, [&] { Sea(picture, Strength); });
}

void BM_SeaPointPSetWalk(benchmark::State& state)
{
    ::Picture canvas(TestImage(state));
    Timed(state, canvas.Image(), [&] { OracleSea(canvas, Strength); });
}

void BM_Sea2(benchmark::State& state)
{
    const auto mode = Sea2Mode(state.range(2));
    QImage picture = TestImage(state);
    const QImage copy = picture.copy();
    Timed(state, picture, [&] { Sea2(picture, copy, Strength, mode); });
}

void BM_Sea2PointPSetWalk(benchmark::State& state)
{
    const auto mode = OracleSea2(state.range(2));
    ::Picture canvas(TestImage(state));
    const ::Picture copy(canvas.Image());
    Timed(state, canvas.Image(), [&] { OracleSea2Walk(canvas, copy, Strength, mode); });
}

// The scratch file written, as the writer's thread does while the walk runs.
void BM_Sea2ScratchFile(benchmark::State& state)
{
    const QImage picture = TestImage(state);
    QTemporaryDir folder;
    Timed(state, picture, [&] { benchmark::DoNotOptimize(WriteScratchFile(picture, {folder.path()})); });
}

void BM_Stamp(benchmark::State& state)
{
    // A grey ramp stands in for the built-in pictures; the cost does not depend on the levels.
    QImage stamp(100, 100, QImage::Format_RGB32);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            stamp.setPixel(x, y, qRgb(x * 2, x * 2, x * 2));
    QImage picture = TestImage(state);
    Timed(state, picture, [&] { Stamp(picture, stamp); });
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Args({1024, 768})->Args({4096, 4096})->Unit(benchmark::kMillisecond);
}

// Sizes with each of the four "Sea2" modes: XY, X, Y, Undo.
void Sea2Sizes(benchmark::internal::Benchmark* b)
{
    for (int mode = 0; mode < 4; ++mode)
        b->Args({1024, 768, mode})->Args({4096, 4096, mode});
    b->ArgNames({"w", "h", "mode"})->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_Memcpy)->Apply(Sizes);
BENCHMARK(BM_Sea)->Apply(Sizes);
BENCHMARK(BM_SeaPointPSetWalk)->Apply(Sizes);
BENCHMARK(BM_Sea2)->Apply(Sea2Sizes);
BENCHMARK(BM_Sea2PointPSetWalk)->Apply(Sea2Sizes);
BENCHMARK(BM_Sea2ScratchFile)->Apply(Sizes);
BENCHMARK(BM_Stamp)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
