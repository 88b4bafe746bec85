#pragma once
// The loop every colour filter runs. Each filter computes a pixel from that
// pixel's own colour alone, so the order of the visit cannot change the result:
// rows go in memory order, the inner loop is left simple enough to vectorise,
// and a large picture is cut into bands of rows, one thread each.

#include "core/picture/BandPool.h"

#include <QImage>
#include <QRgb>

// Debian builds for plain x86-64; picking the AVX2 clone at load time doubles the
// vector width where the processor has it. Clang takes no clones of templates, and
// under ThreadSanitizer the clone picker would run before the sanitizer is ready.
#if defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define TINTORA_ROW_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define TINTORA_ROW_CLONES
#endif

template <class F> TINTORA_ROW_CLONES void RecolourRow(QRgb* row, int width, F recolour)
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
    const int width = image.width();
    if (width == 0)
        return;
    // bits() detaches a shared image here, on the calling thread, before any band starts.
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    InBands(image.height(), width, [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            RecolourRow(reinterpret_cast<QRgb*>(bits + y * bytesPerLine), width, recolour);
    });
}
