#include "core/picture/Memory.h"

#include "core/picture/BandPool.h"
#include "core/picture/SpareMemory.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/mman.h>

QString DescribePixels(QSize size)
{
    const qint64 mib = (qint64(size.width()) * size.height() * 4 + (1 << 20) - 1) >> 20;
    return QString("%1 x %2 pixels (%3 MiB)").arg(size.width()).arg(size.height()).arg(mib);
}

namespace {

constexpr size_t HugePage = size_t(LargePictureBytes);

// A large picture's pixels, in memory of its own, and the store they go back to.
struct Pixels {
    void* memory;
    size_t bytes;
    qsizetype counted;
    std::weak_ptr<SpareMemory> spares;
};

} // namespace

size_t LargeMemoryBytes(QSize size)
{
    const size_t bytesPerLine = size_t(std::max(size.width(), 0)) * 4;
    const size_t bytes = bytesPerLine * size_t(std::max(size.height(), 0));
    if (bytes < HugePage || bytesPerLine > size_t(INT_MAX))
        return 0;
    return (bytes + HugePage - 1) / HugePage * HugePage;
}

void* AllocateLarge(size_t bytes)
{
    void* memory = std::aligned_alloc(HugePage, bytes);
    if (memory)
        madvise(memory, bytes, MADV_HUGEPAGE); // only a hint; small pages work too
    return memory;
}

namespace {

void letGo(void* info) // on whichever thread lets go of the last copy of the image
{
    const std::unique_ptr<Pixels> pixels(static_cast<Pixels*>(info));
    if (const std::shared_ptr<SpareMemory> spares = pixels->spares.lock())
        spares->Keep(pixels->memory, pixels->bytes, pixels->counted);
    else
        std::free(pixels->memory);
}

} // namespace

QImage NewImage(QSize size, const std::shared_ptr<SpareMemory>& spares)
{
    const size_t bytesPerLine = size_t(std::max(size.width(), 0)) * 4;
    const size_t bytes = bytesPerLine * size_t(std::max(size.height(), 0));
    QImage image;
    if (const size_t rounded = LargeMemoryBytes(size)) {
        void* memory = spares ? spares->Take(rounded) : nullptr;
        if (!memory)
            memory = AllocateLarge(rounded);
        auto* pixels = memory ? new (std::nothrow) Pixels{memory, rounded, qsizetype(bytes), spares} : nullptr;
        if (pixels)
            image = QImage(static_cast<uchar*>(memory), size.width(), size.height(),
                           qsizetype(bytesPerLine), QImage::Format_RGB32, letGo, pixels);
        if (image.isNull()) {
            std::free(memory);
            delete pixels;
        }
    } else if (!size.isEmpty()) {
        image = QImage(size, QImage::Format_RGB32);
    }
    if (image.isNull())
        throw OutOfMemory("a picture of " + DescribePixels(size));
    return image;
}

QImage FilledImage(QSize size, QRgb colour)
{
    QImage image = NewImage(size);
    image.fill(colour);
    return image;
}

bool OwnPixels(QImage& image)
{
    if (image.isDetached())
        return true;
    // QImage would detach by itself on the first write, and lose the pixels if
    // the copy could not be had.
    QImage own = image.copy();
    if (own.isNull())
        return false;
    image = std::move(own);
    return true;
}

void CopyPixels(BandPool& pool, const QImage& from, QImage& to)
{
    const qsizetype bytesPerLine = from.bytesPerLine();
    Q_ASSERT(to.size() == from.size() && to.bytesPerLine() == bytesPerLine);
    const uchar* in = from.constBits();
    uchar* out = to.bits();
    InBands(pool, from.height(), from.width(), [&](int top, int bottom) {
        std::memcpy(out + top * bytesPerLine, in + top * bytesPerLine, size_t(bottom - top) * bytesPerLine);
    });
}
