#pragma once
// The loop every colour filter runs. Each filter computes a pixel from that
// pixel's own colour alone, so the order of the visit cannot change the result:
// rows go in memory order, eight pixels at a time as one vector, and a large
// picture is cut into bands of rows for the threads of the pool it is given.

#include "core/picture/BandPool.h"

#include <QImage>
#include <QRgb>
#include <algorithm>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Eight 0xAARRGGBB pixels, as words or as their 32 bytes in memory order
// (blue, green, red, alpha for each). The compiler maps these onto whatever
// vector registers the target has.
using Words = std::uint32_t __attribute__((vector_size(32)));
using Bytes = std::uint8_t __attribute__((vector_size(32)));

// Debian builds for plain x86-64; picking the AVX2 clone at load time doubles the
// vector width where the processor has it. Clang takes no clones of templates, and
// under ThreadSanitizer the clone picker would run before the sanitizer is ready.
#if defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define TINTORA_ROW_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define TINTORA_ROW_CLONES
#endif

// Such vectors pass between functions one way in code built with AVX and
// another way without, so the per-pixel code and its helpers must be inlined
// into each clone of the row loop: mark them with this. (GCC notes the
// difference all the same: -Wno-psabi, see CMakeLists.txt.)
#if defined(__GNUC__) && !defined(__clang__)
#define TINTORA_PIXELS __attribute__((always_inline))
#else
#define TINTORA_PIXELS
#endif

// Stores a group of pixels at to, 16-byte aligned, past the caches: a pass
// into a new picture then writes its memory without reading it in first,
// which is a third of what it moves. SSE2 stores, which every clone has.
TINTORA_PIXELS inline void StreamGroup(QRgb* to, const Words& p)
{
#if defined(__SSE2__)
    __m128i halves[2];
    std::memcpy(halves, &p, sizeof p);
    _mm_stream_si128(reinterpret_cast<__m128i*>(to), halves[0]);
    _mm_stream_si128(reinterpret_cast<__m128i*>(to) + 1, halves[1]);
#else
    std::memcpy(to, &p, sizeof p);
#endif
}

// The same pixels through the same code, padded to a whole group: the row's
// few pixels before its first aligned group or after its last whole one.
template <class F> TINTORA_PIXELS inline void RecolourFew(const QRgb* from, QRgb* to, int count, const F& recolour)
{
    if (const size_t bytes = size_t(count) * sizeof(QRgb)) {
        Words p{};
        std::memcpy(&p, from, bytes);
        p = recolour(p);
        std::memcpy(to, &p, bytes);
    }
}

// stream: to is a new picture's row that nothing reads again while the pass
// runs, so its stores may go past the caches.
template <class F>
TINTORA_ROW_CLONES void RecolourRow(const QRgb* from, QRgb* to, int width, const F& pixels, bool stream = false)
{
    // A copy made inside the clone: the compiler knows the row cannot alias
    // what it captured, and its vectors never cross from one clone's way of
    // passing them to the other's.
    const F recolour = pixels;
    constexpr int Group = sizeof(Words) / sizeof(QRgb);
    int x = 0;
#if defined(__SSE2__)
    if (stream) {
        // Pixels are 4-byte aligned: up to three come before the first 16-byte boundary.
        x = std::min(width, int((16 - reinterpret_cast<quintptr>(to) % 16) % 16 / sizeof(QRgb)));
        RecolourFew(from, to, x, recolour);
        for (; x + Group <= width; x += Group) {
            Words p;
            std::memcpy(&p, from + x, sizeof p);
            StreamGroup(to + x, recolour(p));
        }
        // Stores past the caches are ordered with no others: they are all
        // done before the row counts as written.
        _mm_sfence();
    }
#endif
    for (; x + Group <= width; x += Group) {
        Words p;
        std::memcpy(&p, from + x, sizeof p);
        p = recolour(p);
        std::memcpy(to + x, &p, sizeof p);
    }
    RecolourFew(from + x, to + x, width - x, recolour);
}

// Writes what recolour makes of every pixel of a 32-bit image into to, an image
// of the same size and format, eight pixels at a time. to may be from itself,
// for a filter in place; a new picture for to spares the command a copy of the
// old one. recolour runs on several threads at once, so it must only read what
// it captured.
template <class F> void RecolourPixels(BandPool& pool, const QImage& from, QImage& to, const F& recolour)
{
    Q_ASSERT(from.depth() == 32 && to.size() == from.size() && to.depth() == 32);
    const int width = from.width();
    if (width == 0)
        return;
    // bits() detaches a shared image here, on the calling thread, before any
    // band starts; only then is from's pixels' place known.
    uchar* const out = to.bits();
    const uchar* const in = from.constBits();
    const qsizetype inLine = from.bytesPerLine(), outLine = to.bytesPerLine();
    // In place, each row is in the cache already; a new picture's rows that
    // the view's reduced copies follow are read again at once.
    const bool stream = out != in && !RowsFollowed(pool, out);
    InBands(pool, from.height(), width, [&](int top, int bottom) {
        WriteRows(pool, out, top, bottom, [&](int y) {
            RecolourRow(reinterpret_cast<const QRgb*>(in + y * inLine),
                        reinterpret_cast<QRgb*>(out + y * outLine), width, recolour, stream);
        });
    });
}
