// Every Filter-menu command, read from the commands' table, on 1024 x 768 and
// 4096 x 4096 pictures: its kernel as the command runs it (from the picture
// into a new one of its size, in place for a command that is its own inverse,
// the middle of the picture for a stamp), beside three baselines: a
// single-thread memcpy of the same buffer, an in-place pass that reads and
// writes every pixel of it on as many of the pool's threads as the command
// uses, and the command's reference walk, which calls Point and PSet for every
// pixel it visits. The memcpy and the pass run alternately with the command
// and all are reduced by the median. Counters on each command:
//   kernel_ms          its median time
//   kernel_x_pass      that as a multiple of the in-place pass's median
//   kernel_x_memcpy    that as a multiple of the memcpy's median
//   x_naive            how many times faster than its walk
//   first_ms           its first run, into a new picture whose pages are not yet in
//   ns/pixel           its median time per pixel
// Goals on 4096 x 4096: the colour filters' x_pass under 2 on all cores, under
// 1.2 with two (taskset -c 0,1); "Sea" within 3x memcpy on both, each "Sea2"
// within 4x, each stamp under 1 ms.

#include "tests/commands/CommandWalks.h"
#include "tests/support/TestPictures.h"

#include "support/Baselines.h"

#include "core/effects/Stamp.h"
#include "core/picture/BandPool.h"
#include "core/picture/Memory.h"
#include "core/picture/UsableCpus.h"

#include <benchmark/benchmark.h>
#include <map>
#include <string>
#include <utility>

namespace {

const QSize Sizes[] = {{1024, 768}, {4096, 4096}};

const QImage& TestImage(QSize size)
{
    static std::map<std::pair<int, int>, QImage> pictures;
    QImage& p = pictures[{size.width(), size.height()}];
    if (p.isNull())
        p = MixedPicture(size.width(), size.height(), 11);
    return p;
}

// The largest strength, which costs the effects most, and a primary colour that
// changes every channel.
FilterSettings SettingsFor(BandPool& pool)
{
    return {.pool = pool, .strength = 200, .primary = RGB(40, 128, 211)};
}

// The command's kernel once, from from into to (which may be from itself).
void Kernel(const FilterCommandRow& row, const FilterSettings& s, const QImage& from, QImage& to)
{
    if (row.stamp)
        Stamp(to, row.stamp(s));
    else
        row.remake(s, row.ownInverse ? to : from, to);
    benchmark::ClobberMemory();
}

void BM_Memcpy(benchmark::State& state, QSize size)
{
    const QImage& picture = TestImage(size);
    std::vector<char> copy(picture.sizeInBytes());
    for (auto _ : state) {
        std::memcpy(copy.data(), picture.constBits(), copy.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * picture.sizeInBytes());
}

void BM_InPlacePass(benchmark::State& state, QSize size)
{
    BandPool pool(UsableCpus());
    QImage image = TestImage(size).copy();
    for (auto _ : state)
        InPlacePass(pool, image);
    state.SetBytesProcessed(state.iterations() * image.sizeInBytes());
    state.counters["threads"] = pool.bands(size.height(), size.width());
}

void BM_Naive(benchmark::State& state, FilterCommand command, QSize size)
{
    BandPool pool(1);
    const FilterSettings settings = SettingsFor(pool);
    ::Picture canvas(TestImage(size));
    Baselines baselines(pool, canvas.Image());
    std::vector<double> walks;
    for (auto _ : state) {
        walks.push_back(Seconds([&] { WalkOf(command)(canvas, settings); }));
        state.SetIterationTime(walks.back());
        baselines.Run();
    }
    baselines.Report(state, "walk", walks);
}

void BM_Filter(benchmark::State& state, FilterCommand command, QSize size)
{
    BandPool pool(UsableCpus());
    const FilterCommandRow& row = FilterRow(command);
    const FilterSettings settings = SettingsFor(pool);
    const QImage& from = TestImage(size);
    QImage to = row.remake && !row.ownInverse ? NewImage(size) : from.copy();
    const double first = Seconds([&] { Kernel(row, settings, from, to); });
    double naive;
    {
        ::Picture canvas(from);
        naive = Seconds([&] { WalkOf(command)(canvas, settings); });
    }
    Baselines baselines(pool, from);
    std::vector<double> kernels;
    for (auto _ : state) {
        kernels.push_back(Seconds([&] { Kernel(row, settings, from, to); }));
        state.SetIterationTime(kernels.back());
        baselines.Run();
    }
    baselines.Report(state, "kernel", kernels);
    state.counters["x_naive"] = naive / Median(kernels);
    state.counters["first_ms"] = first * 1e3;
    state.counters["ns/pixel"] = Median(kernels) * 1e9 / (double(size.width()) * size.height());
}

// Registered by hand: one set of benchmarks per picture size, baselines first.
const bool Registered = [] {
    for (const QSize size : Sizes) {
        // Appended, not "/" + ...: GCC 12 warns falsely of an overlap (-Wrestrict) in that.
        const std::string at = std::string("/").append(std::to_string(size.width())) + "x" +
                               std::to_string(size.height());
        benchmark::RegisterBenchmark(("Memcpy" + at).c_str(), BM_Memcpy, size)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("InPlacePass" + at).c_str(), BM_InPlacePass, size)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        for (const FilterCommandRow& row : FilterCommandRows())
            benchmark::RegisterBenchmark(("Filter/" + std::string(row.caption) + at).c_str(), BM_Filter,
                                         row.command, size)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
        for (const FilterCommandRow& row : FilterCommandRows())
            benchmark::RegisterBenchmark(("NaiveWalk/" + std::string(row.caption) + at).c_str(), BM_Naive,
                                         row.command, size)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
    }
    return true;
}();

} // namespace
