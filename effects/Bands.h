#pragma once
// Splits the rows of a large picture into bands, one thread each, for work
// whose bands write disjoint pixels and read nothing another band writes.

#include <QtGlobal>
#include <algorithm>
#include <thread>
#include <vector>

// band(top, bottom) covers rows top to bottom - 1. Small pictures take one band:
// a thread costs tens of microseconds to start.
template <class Band> void InBands(int rows, qsizetype pixelsPerRow, const Band& band)
{
    constexpr qsizetype PixelsPerThread = qsizetype(1) << 17;
    const qsizetype cores = std::max(1u, std::thread::hardware_concurrency());
    const int bands = int(std::clamp<qsizetype>(rows * pixelsPerRow / PixelsPerThread, 1,
                                                std::min<qsizetype>(cores, rows)));
    std::vector<std::thread> helpers;
    helpers.reserve(bands - 1);
    for (int i = 1; i < bands; ++i)
        helpers.emplace_back(band, int(qsizetype(rows) * i / bands),
                             int(qsizetype(rows) * (i + 1) / bands));
    band(0, int(qsizetype(rows) / bands));
    for (std::thread& t : helpers)
        t.join();
}
