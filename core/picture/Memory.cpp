/*
 * Hands out 32-bit images and puts large ones in blocks that can serve again once an image is let
 * go. NewImage takes a block from the spare store or allocates one, and gives QImage the cleanup
 * function letGo. That runs when the last copy goes, and offers the block to the store or frees
 * it. A block therefore has one owner at a time, the image or the store.
 */
#include "core/picture/Memory.h"

#include <climits>
#include <cstdlib>
#include <sys/mman.h>

QString DescribePixels(QSize size)
{
    // Rounds up to whole MiB: 1920 x 1080 takes 8294400 bytes, about 7.9 MiB, and reads as 8.
    // Widening before the multiplication keeps a large size from overflowing int.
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

void letGo(void* info) // on whichever thread lets go of the last copy of the image
{
    const std::unique_ptr<Pixels> pixels(static_cast<Pixels*>(info));
    // An image may outlive the store, hence the weak pointer; once locked, it keeps the store
    // alive during Keep.
    if (const std::shared_ptr<SpareMemory> spares = pixels->spares.lock())
        if (spares->Keep(pixels->memory, pixels->bytes, pixels->counted))
            return;
    std::free(pixels->memory);
}

} // namespace

SpareMemory::~SpareMemory()
{
    for (const Kept& k : m_kept)
        std::free(k.memory);
}

void SpareMemory::setRoom(qsizetype room)
{
    std::lock_guard lock(m_lock);
    m_room = room;
    while (m_counted > m_room) {
        std::free(m_kept.front().memory);
        m_counted -= m_kept.front().counted;
        m_kept.erase(m_kept.begin());
    }
}

qsizetype SpareMemory::bytes() const
{
    std::lock_guard lock(m_lock);
    return m_counted;
}

void* SpareMemory::Take(size_t bytes)
{
    std::lock_guard lock(m_lock);
    for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
        if (it->bytes == bytes) {
            void* memory = it->memory;
            m_counted -= it->counted;
            m_kept.erase(it);
            return memory;
        }
    return nullptr;
}

bool SpareMemory::Keep(void* memory, size_t bytes, qsizetype counted)
{
    std::lock_guard lock(m_lock);
    if (m_counted + counted > m_room)
        return false;
    // Failure to grow the list becomes false, with the count untouched, so that letGo still owns
    // the memory and frees it.
    try {
        m_kept.push_back({memory, bytes, counted});
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_counted += counted;
    return true;
}

QImage NewImage(QSize size, const std::shared_ptr<SpareMemory>& spares)
{
    const size_t bytesPerLine = size_t(std::max(size.width(), 0)) * 4;
    const size_t bytes = bytesPerLine * size_t(std::max(size.height(), 0));
    QImage image;
    if (bytes >= HugePage && bytesPerLine <= size_t(INT_MAX)) {
        // For 1920 x 1080, 8294400 bytes become four pages, 8388608. aligned_alloc is given a
        // multiple of its alignment, and Take matches blocks by this rounded size.
        const size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
        void* memory = spares ? spares->Take(rounded) : nullptr;
        if (!memory && (memory = std::aligned_alloc(HugePage, rounded)))
            madvise(memory, rounded, MADV_HUGEPAGE); // only a hint; small pages work too
        auto* pixels = memory ? new (std::nothrow) Pixels{memory, rounded, qsizetype(bytes), spares} : nullptr;
        if (pixels)
            image = QImage(static_cast<uchar*>(memory), size.width(), size.height(),
                           qsizetype(bytesPerLine), QImage::Format_RGB32, letGo, pixels);
        // Covers failure to get the block, the record or the image, since free and delete both
        // accept null.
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
