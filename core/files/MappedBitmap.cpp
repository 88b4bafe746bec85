#include "core/files/MappedBitmap.h"

#include "core/files/PictureFile.h"

#include <sys/mman.h>
#include <sys/stat.h>

static qint64 rowBytesOf(QSize size)
{
    return (qint64(size.width()) * 3 + 3) / 4 * 4;
}

std::unique_ptr<MappedBitmap> MappedBitmap::Map(int descriptor, QSize size)
{
    const qint64 length = BitmapRows::HeaderBytes + rowBytesOf(size) * size.height();
    struct stat st;
    if (descriptor < 0 || size.isEmpty() || ::fstat(descriptor, &st) != 0 || st.st_size < length)
        return nullptr;
    void* bytes = ::mmap(nullptr, size_t(length), PROT_READ, MAP_SHARED, descriptor, 0);
    if (bytes == MAP_FAILED)
        return nullptr;
    return std::unique_ptr<MappedBitmap>(new MappedBitmap(static_cast<const uchar*>(bytes), size_t(length), size));
}

MappedBitmap::MappedBitmap(const uchar* bytes, size_t length, QSize size)
    : m_bytes(bytes), m_length(length), m_size(size), m_rowBytes(rowBytesOf(size))
{
}

MappedBitmap::~MappedBitmap()
{
    ::munmap(const_cast<uchar*>(m_bytes), m_length);
}

void MappedBitmap::ReadRow(int y, QRgb* to) const
{
    const uchar* from = m_bytes + BitmapRows::HeaderBytes + (m_size.height() - 1 - y) * m_rowBytes;
    for (int x = 0; x < m_size.width(); ++x, from += 3)
        to[x] = qRgb(from[2], from[1], from[0]);
}
