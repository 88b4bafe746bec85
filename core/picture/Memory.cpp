#include "core/picture/Memory.h"

#include <cstdlib>
#include <sys/mman.h>

QString DescribePixels(QSize size)
{
    const qint64 mib = (qint64(size.width()) * size.height() * 4 + (1 << 20) - 1) >> 20;
    return QString("%1 x %2 pixels (%3 MiB)").arg(size.width()).arg(size.height()).arg(mib);
}

static void freePixels(void* memory)
{
    std::free(memory);
}

QImage NewImage(QSize size)
{
    constexpr size_t HugePage = size_t(2) << 20;
    const size_t bytesPerLine = size_t(std::max(size.width(), 0)) * 4;
    const size_t bytes = bytesPerLine * size_t(std::max(size.height(), 0));
    QImage image;
    if (bytes >= HugePage && bytesPerLine <= size_t(INT_MAX)) {
        const size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
        if (void* memory = std::aligned_alloc(HugePage, rounded)) {
            madvise(memory, rounded, MADV_HUGEPAGE); // only a hint; small pages work too
            image = QImage(static_cast<uchar*>(memory), size.width(), size.height(),
                           qsizetype(bytesPerLine), QImage::Format_RGB32, freePixels, memory);
            if (image.isNull())
                std::free(memory);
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
