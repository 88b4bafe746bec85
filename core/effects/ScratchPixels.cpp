/*
 * Makes a tightly packed copy of a picture: the buffer is allocated uninitialised, then bands of
 * rows fill it, leaving out any padding at the line ends.
 */
#include "core/effects/ScratchPixels.h"

#include "core/picture/BandPool.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <new>

namespace {

QRgb* Allocate(qsizetype pixels)
{
    constexpr size_t HugePage = size_t(2) << 20;
    // At least one byte, since malloc(0) may return null, which would pass for a failure on an
    // empty picture.
    const size_t bytes = std::max<size_t>(size_t(pixels) * sizeof(QRgb), 1);
    // A small picture would not fill even one large page.
    if (bytes < 4 * HugePage) {
        if (void* memory = std::malloc(bytes))
            return static_cast<QRgb*>(memory);
        throw std::bad_alloc();
    }
    // Rounded up to whole large pages, as aligned_alloc wants a multiple of the alignment: 9 MiB
    // becomes 10.
    const size_t pages = (bytes + HugePage - 1) / HugePage * HugePage;
    void* memory = std::aligned_alloc(HugePage, pages);
    if (!memory)
        throw std::bad_alloc();
    madvise(memory, pages, MADV_HUGEPAGE); // only a hint; 4 KiB pages work too
    return static_cast<QRgb*>(memory);
}

} // namespace

void ScratchPixels::Free::operator()(QRgb* p) const
{
    std::free(p);
}

// m_width must stay declared before m_pixels, whose size is computed from it.
ScratchPixels::ScratchPixels(const QImage& picture)
    : m_width(picture.width()), m_pixels(Allocate(m_width * picture.height()))
{
    Q_ASSERT(picture.depth() == 32);
    const uchar* const bits = picture.constBits();
    const qsizetype bytesPerLine = picture.bytesPerLine();
    QRgb* const pixels = m_pixels.get();
    InBands(picture.height(), m_width, [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y)
            std::copy_n(reinterpret_cast<const QRgb*>(bits + y * bytesPerLine), m_width,
                        pixels + y * m_width);
    });
}
