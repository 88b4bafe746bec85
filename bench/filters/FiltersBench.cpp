// Each colour command on 1024 x 768 and 4096 x 4096 pictures, beside three
// baselines: a single-thread memcpy of the same buffer, an in-place pass that
// reads and writes every pixel of it on as many of the pool's threads as the
// command uses, and the naive walk that calls Point and PSet for every pixel.
// Counters on each command:
//   x_pass     its time as a multiple of that in-place pass's
//   x_memcpy   its time as a multiple of that memcpy's
//   x_naive    how many times faster than the naive walk of the same command
//   ns/pixel   its time per pixel
// Goals on 4096 x 4096: x_pass under 2 on all cores, under 1.2 with two
// (taskset -c 0,1).

#include "tests/filters/FilterWalks.h"
#include "tests/support/TestPictures.h"

#include "support/Baselines.h"

#include "core/picture/BandPool.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace {

struct Command {
    const char* name;
    void (*fast)(QImage&);
    void (*walk)(::Picture&);
};

// The commands with the default strength and a primary colour that changes every channel.
const Command Commands[] = {
    {"RED1", [](QImage& i) { TintFilter(i, i, Channel::Red, 5); },
     [](::Picture& c) { walk::Tint(c, Channel::Red, 5); }},
    {"Green1", [](QImage& i) { TintFilter(i, i, Channel::Green, 5); },
     [](::Picture& c) { walk::Tint(c, Channel::Green, 5); }},
    {"Blue1", [](QImage& i) { TintFilter(i, i, Channel::Blue, 5); },
     [](::Picture& c) { walk::Tint(c, Channel::Blue, 5); }},
    {"RGB1", [](QImage& i) { DominantFilter(i, i, 0, OtherChannels::GreyLevel); },
     [](::Picture& c) { walk::Dominant(c, walk::Rgb::One, 5); }},
    {"RGB2", [](QImage& i) { DominantFilter(i, i, 5, OtherChannels::GreyLevel); },
     [](::Picture& c) { walk::Dominant(c, walk::Rgb::Two, 5); }},
    {"RGB3", [](QImage& i) { DominantFilter(i, i, 5, OtherChannels::Keep); },
     [](::Picture& c) { walk::Dominant(c, walk::Rgb::Three, 5); }},
    {"3-Color1", [](QImage& i) { ThreeColorFilter(i, i, PrimaryLevel::Own); },
     [](::Picture& c) { walk::ThreeColor(c, PrimaryLevel::Own); }},
    {"3-Color2", [](QImage& i) { ThreeColorFilter(i, i, PrimaryLevel::Fixed128); },
     [](::Picture& c) { walk::ThreeColor(c, PrimaryLevel::Fixed128); }},
    {"Undo colors", [](QImage& i) { UndoColorsFilter(i, i); }, [](::Picture& c) { walk::UndoColors(c); }},
    {"Color", [](QImage& i) { BlendFilter(i, i, RGB(40, 128, 211)); },
     [](::Picture& c) { walk::Blend(c, RGB(40, 128, 211)); }},
};

const QSize Sizes[] = {{1024, 768}, {4096, 4096}};

const QImage& TestImage(QSize size)
{
    static std::map<std::pair<int, int>, QImage> pictures;
    QImage& p = pictures[{size.width(), size.height()}];
    if (p.isNull())
        p = MixedPicture(size.width(), size.height(), 11);
    return p;
}

void CopyBuffer(std::vector<char>& to, const QImage& from)
{
    std::memcpy(to.data(), from.constBits(), to.size());
    benchmark::ClobberMemory();
}

// One memcpy of the picture's buffer, measured once a size, for the ratios.
double MemcpySeconds(QSize size)
{
    static std::map<std::pair<int, int>, double> measured;
    double& best = measured[{size.width(), size.height()}];
    if (best == 0)
        best = MemcpySeconds(TestImage(size));
    return best;
}

double NaiveSeconds(const Command& command, QSize size)
{
    ::Picture canvas(TestImage(size));
    return Seconds([&] { command.walk(canvas); });
}

void BM_Memcpy(benchmark::State& state, QSize size)
{
    const QImage& picture = TestImage(size);
    std::vector<char> copy(picture.sizeInBytes());
    for (auto _ : state)
        CopyBuffer(copy, picture);
    state.SetBytesProcessed(state.iterations() * picture.sizeInBytes());
}

void BM_InPlacePass(benchmark::State& state, QSize size)
{
    QImage image = TestImage(size).copy();
    for (auto _ : state)
        InPlacePass(image);
    state.SetBytesProcessed(state.iterations() * image.sizeInBytes());
    state.counters["threads"] = BandCount(size.height(), size.width());
}

void BM_Naive(benchmark::State& state, const Command& command, QSize size)
{
    ::Picture canvas(TestImage(size));
    const double total = Seconds([&] {
        for (auto _ : state)
            command.walk(canvas);
    });
    state.counters["x_memcpy"] = total / state.iterations() / MemcpySeconds(size);
}

// Each iteration times the command and then the in-place pass on the same
// buffer, so that both see the same load on the machine; the ratio is of the sums.
void BM_Filter(benchmark::State& state, const Command& command, QSize size)
{
    QImage image = TestImage(size).copy();
    const double naive = NaiveSeconds(command, size);
    double filter = 0, pass = 0;
    for (auto _ : state) {
        const double each = Seconds([&] {
            command.fast(image);
            benchmark::ClobberMemory();
        });
        state.SetIterationTime(each);
        filter += each;
        pass += Seconds([&] { InPlacePass(image); });
    }
    const double each = filter / state.iterations();
    state.counters["x_pass"] = filter / pass;
    state.counters["x_memcpy"] = each / MemcpySeconds(size);
    state.counters["x_naive"] = naive / each;
    state.counters["ns/pixel"] = each * 1e9 / (double(size.width()) * size.height());
}

// Registered by hand: one set of benchmarks per picture size, baselines first.
const bool Registered = [] {
    for (const QSize size : Sizes) {
        const std::string at = "/" + std::to_string(size.width()) + "x" + std::to_string(size.height());
        benchmark::RegisterBenchmark(("Memcpy" + at).c_str(), BM_Memcpy, size)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark(("InPlacePass" + at).c_str(), BM_InPlacePass, size)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
        for (const Command& c : Commands)
            benchmark::RegisterBenchmark(("Filter/" + std::string(c.name) + at).c_str(), BM_Filter, c, size)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime();
        for (const Command& c : Commands)
            benchmark::RegisterBenchmark(("NaiveWalk/" + std::string(c.name) + at).c_str(), BM_Naive, c,
                                         size)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    }
    return true;
}();

} // namespace
