#pragma once
// Splits the rows of a large picture into bands, one thread each, for work
// whose bands write disjoint pixels and read nothing another band writes.

#include <QtGlobal>
#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

// Starting a thread costs tens of microseconds; below this many pixels a band
// would not earn its thread back.
constexpr qsizetype PixelsPerThread = qsizetype(1) << 17;

// band(top, bottom) covers rows top to bottom - 1; small pictures take one band.
template <class Band> void InBands(int rows, qsizetype pixelsPerRow, const Band& band)
{
    if (rows <= 0)
        return;
    const qsizetype cores = std::max(1u, std::thread::hardware_concurrency());
    const int bands = int(std::clamp<qsizetype>(rows * pixelsPerRow / PixelsPerThread, 1,
                                                std::min<qsizetype>(cores, rows)));
    auto edge = [&](int i) { return int(qsizetype(rows) * i / bands); };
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
