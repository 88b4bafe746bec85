#include "core/picture/Memory.h"

#include <cstdlib>
#include <mutex>
#include <vector>
#include <sys/mman.h>

QString DescribePixels(QSize size)
{
    const qint64 mib = (qint64(size.width()) * size.height() * 4 + (1 << 20) - 1) >> 20;
    return QString("%1 x %2 pixels (%3 MiB)").arg(size.width()).arg(size.height()).arg(mib);
}

namespace {

constexpr size_t HugePage = size_t(2) << 20;

// A large picture's pixels, in memory of its own.
struct Pixels {
    void* memory;
    size_t bytes;
};

// The pixels of large pictures let go, kept for the next picture of the same
// size: a filter writing its new picture into memory already paged in pays no
// page faults, which it would otherwise pay on every run, the old picture
// having gone to the history and the history's oldest step being let go.
constexpr size_t SpareBytes = size_t(256) << 20;
// Set once the store below is gone, at the program's end: pictures let go
// after that are freed at once.
bool sparesGone = false;

struct SpareStore {
    std::mutex lock;
    std::vector<Pixels> kept;
    size_t bytes = 0;

    ~SpareStore()
    {
        for (const Pixels& p : kept)
            std::free(p.memory);
        sparesGone = true;
    }
};

// Made with the first large picture, so that it outlives every one made after it.
SpareStore& spares()
{
    static SpareStore store;
    return store;
}

void letGo(void* info) // on whichever thread lets go of the last copy of the image
{
    const auto* pixels = static_cast<Pixels*>(info);
    if (!sparesGone) {
        SpareStore& store = spares();
        std::lock_guard lock(store.lock);
        if (store.bytes + pixels->bytes <= SpareBytes) {
            store.kept.push_back(*pixels);
            store.bytes += pixels->bytes;
            delete pixels;
            return;
        }
    }
    std::free(pixels->memory);
    delete pixels;
}

void* spareOf(size_t bytes)
{
    if (sparesGone)
        return nullptr;
    SpareStore& store = spares();
    std::lock_guard lock(store.lock);
    for (auto it = store.kept.begin(); it != store.kept.end(); ++it)
        if (it->bytes == bytes) {
            void* memory = it->memory;
            store.bytes -= bytes;
            store.kept.erase(it);
            return memory;
        }
    return nullptr;
}

} // namespace

QImage NewImage(QSize size)
{
    const size_t bytesPerLine = size_t(std::max(size.width(), 0)) * 4;
    const size_t bytes = bytesPerLine * size_t(std::max(size.height(), 0));
    QImage image;
    if (bytes >= HugePage && bytesPerLine <= size_t(INT_MAX)) {
        const size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
        void* memory = spareOf(rounded);
        if (!memory && (memory = std::aligned_alloc(HugePage, rounded)))
            madvise(memory, rounded, MADV_HUGEPAGE); // only a hint; small pages work too
        auto* pixels = memory ? new (std::nothrow) Pixels{memory, rounded} : nullptr;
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
