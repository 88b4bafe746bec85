#pragma once
// The loop every colour filter runs. Each filter computes a pixel from that
// pixel's own colour alone, so the order of the visit cannot change the result:
// rows go in memory order, the inner loop is left simple enough to vectorise,
// and a large picture is cut into bands of rows, one thread each.

#include <QImage>
#include <QRgb>
#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

// Starting a thread costs tens of microseconds; below this many pixels a band
// would not earn its thread back.
constexpr qsizetype PixelsPerThread = qsizetype(1) << 18;

// Debian builds for plain x86-64; picking the AVX2 clone at load time doubles the
// vector width where the processor has it.
template <class F>
__attribute__((target_clones("avx2", "default"))) void RecolourRow(QRgb* row, int width,
                                                                  F recolour)
{
    // recolour is a copy, so the compiler knows the row cannot alias what it captured.
    for (int x = 0; x < width; ++x)
        row[x] = recolour(row[x]);
}

// Replaces every pixel p of a 32-bit image by recolour(p). recolour runs on
// several threads at once, so it must only read what it captured.
template <class F> void RecolourPixels(QImage& image, const F& recolour)
{
    Q_ASSERT(image.depth() == 32);
    const int width = image.width(), height = image.height();
    if (width == 0 || height == 0)
        return;
    // bits() detaches a shared image here, on the calling thread, before any band starts.
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    auto band = [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            RecolourRow(reinterpret_cast<QRgb*>(bits + y * bytesPerLine), width, recolour);
    };

    const qsizetype pixels = qsizetype(width) * height;
    const qsizetype cores = std::max(1u, std::thread::hardware_concurrency());
    const int bands =
        int(std::clamp<qsizetype>(pixels / PixelsPerThread, 1, std::min<qsizetype>(cores, height)));
    auto edge = [&](int i) { return int(qsizetype(height) * i / bands); };
    std::vector<std::thread> helpers;
    helpers.reserve(bands - 1);
    for (int i = 1; i < bands; ++i) {
        try {
            helpers.emplace_back(band, edge(i), edge(i + 1));
        } catch (const std::system_error&) {
            band(edge(i), edge(i + 1)); // no thread to be had: this one does the band
        }
    }
    band(0, edge(1));
    for (std::thread& t : helpers)
        t.join();
}
