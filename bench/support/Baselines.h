#pragma once
// What the benchmarks measure the program against.

#include "core/filters/PixelLoop.h"

#include <QImage>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <vector>

template <class Work> double Seconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The middle of values, the statistic every benchmark reduces its runs and its baselines' runs to.
inline double Median(std::vector<double> values)
{
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The best of ten, after a first run that touches every page once.
template <class Work> double BestSeconds(Work work)
{
    work();
    double best = 1e9;
    for (int i = 0; i < 10; ++i)
        best = std::min(best, Seconds(work));
    return best;
}

// One single-thread memcpy of the picture's pixels.
inline double MemcpySeconds(const QImage& picture)
{
    std::vector<char> to(picture.sizeInBytes());
    return BestSeconds([&] {
        std::memcpy(to.data(), picture.constBits(), to.size());
        benchmark::DoNotOptimize(to.data());
    });
}

// Reads and writes every pixel where it is, through the colour filters' own
// loop and the pool's bands, with nothing to compute: what the memory allows.
inline void InPlacePass(BandPool& pool, QImage& image)
{
    RecolourPixels(pool, image, image, [](Words p) TINTORA_PIXELS { return p ^ 0x010101u; });
    benchmark::ClobberMemory();
}
