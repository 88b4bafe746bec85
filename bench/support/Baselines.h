#pragma once
// What the benchmarks measure the program against: a single-thread memcpy and
// an all-threads in-place pass of a buffer of the picture's size, run once
// after each run of what is measured, so that all see the same load, and
// reduced with the same statistic, the median.

#include "core/filters/PixelLoop.h"
#include "core/picture/BandPool.h"

#include <QImage>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

template <class Work> double Seconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The middle of samples, the statistic every benchmark reduces its runs and its baselines' runs to.
inline double Median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const size_t n = samples.size();
    return n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
}

// Reads and writes every pixel where it is, through the colour filters' own
// loop and the pool's bands, with nothing to compute: what the memory allows.
inline void InPlacePass(BandPool& pool, QImage& image)
{
    RecolourPixels(pool, image, image, [](Words p) TINTORA_PIXELS { return p ^ 0x010101u; });
    benchmark::ClobberMemory();
}

class Baselines
{
public:
    // Buffers of the picture's size, their pages in before the first run.
    Baselines(BandPool& pool, const QImage& picture)
        : m_pool(pool), m_passed(picture.copy()), m_copy(size_t(picture.sizeInBytes()))
    {
        Run();
        m_memcpy.clear();
        m_pass.clear();
    }

    // One memcpy and one in-place pass, each timed.
    void Run()
    {
        m_memcpy.push_back(Seconds([&] {
            std::memcpy(m_copy.data(), m_passed.constBits(), m_copy.size());
            benchmark::ClobberMemory();
        }));
        m_pass.push_back(Seconds([&] { InPlacePass(m_pool, m_passed); }));
    }

    // Counters for the samples of what was measured, in seconds, beside the
    // baselines: its median (<name>_ms) and the medians' ratios.
    void Report(benchmark::State& state, const std::string& name, const std::vector<double>& samples) const
    {
        const double median = Median(samples);
        state.counters[name + "_ms"] = median * 1e3;
        state.counters[name + "_x_memcpy"] = median / Median(m_memcpy);
        state.counters[name + "_x_pass"] = median / Median(m_pass);
    }
    void ReportBaselines(benchmark::State& state) const
    {
        state.counters["memcpy_ms"] = Median(m_memcpy) * 1e3;
        state.counters["pass_ms"] = Median(m_pass) * 1e3;
    }
    // What its two buffers hold.
    double MiB() const { return double(m_passed.sizeInBytes() + qsizetype(m_copy.size())) / (1 << 20); }

private:
    BandPool& m_pool;
    QImage m_passed;
    std::vector<char> m_copy;
    std::vector<double> m_memcpy;
    std::vector<double> m_pass;
};

// The most the process has held at once since ResetPeakMemory, in MiB.
inline double PeakMiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024;
    return 0;
}

inline void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}
