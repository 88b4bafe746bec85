#include "frame/CopiedPicture.h"

#include "core/files/PngEncode.h"
#include "core/picture/Memory.h"
#include "core/picture/Progress.h"
#include "core/picture/WorkThread.h"

#include <QtEndian>
#include <cstdint>
#include <mutex>

struct CopiedPicture::Png {
    Progress progress; // cancelled once nobody wants it
    std::mutex lock;
    QByteArray bytes; // once made
};

// A 32-bit bitmap file with the picture's rows top down, as RGB32 holds them
// in memory (blue, green, red and a byte left over), and an image over its
// pixels, which start where they are aligned for the image, as the header says.
static QByteArray bitmapWithPixels(QSize size, QImage* pixels)
{
    constexpr qsizetype HeaderBytes = 54;
    const qsizetype pixelBytes = qsizetype(size.width()) * size.height() * 4;
    QByteArray file(HeaderBytes + 15 + pixelBytes, Qt::Uninitialized);
    uchar* const start = reinterpret_cast<uchar*>(file.data());
    const qsizetype offset = HeaderBytes + qsizetype(-(reinterpret_cast<std::uintptr_t>(start) + HeaderBytes) & 15);
    file.truncate(offset + pixelBytes);
    std::fill(start, start + offset, uchar(0));
    start[0] = 'B';
    start[1] = 'M';
    qToLittleEndian(quint32(file.size()), start + 2);
    qToLittleEndian(quint32(offset), start + 10);
    qToLittleEndian(quint32(40), start + 14); // BITMAPINFOHEADER
    qToLittleEndian(qint32(size.width()), start + 18);
    qToLittleEndian(qint32(-size.height()), start + 22); // top down
    qToLittleEndian(quint16(1), start + 26);
    qToLittleEndian(quint16(32), start + 28);
    qToLittleEndian(quint32(pixelBytes), start + 34);
    qToLittleEndian(quint32(3780), start + 38); // 96 pixels per inch
    qToLittleEndian(quint32(3780), start + 42);
    // The image holds the file's bytes for as long as it lives, wherever it goes.
    *pixels = QImage(start + offset, size.width(), size.height(), qsizetype(size.width()) * 4,
                     QImage::Format_RGB32, [](void* held) { delete static_cast<QByteArray*>(held); },
                     new QByteArray(file));
    return file;
}

CopiedPicture::CopiedPicture(const QImage& picture, BandPool& pool, WorkThread& encoder)
    : m_png(std::make_shared<Png>())
{
    // Pixels of its own, copied by the band threads: sharing them with the
    // clipboard would leave the next stroke to copy them all by itself.
    // Where that memory cannot be had, the pixels are shared after all.
    try {
        m_bitmap = bitmapWithPixels(picture.size(), &m_copy);
        CopyPixels(pool, picture, m_copy);
    } catch (const std::bad_alloc&) {
        m_bitmap = {};
        m_copy = picture;
    }
    encoder.Run([png = m_png, copy = m_copy, &pool] {
        QByteArray bytes = EncodePng(copy, pool, &png->progress);
        const std::lock_guard lock(png->lock);
        png->bytes = std::move(bytes);
    });
}

CopiedPicture::~CopiedPicture()
{
    GiveUpPng();
}

void CopiedPicture::GiveUpPng()
{
    m_png->progress.Cancel();
}

QStringList CopiedPicture::formats() const
{
    QStringList types;
    {
        const std::lock_guard lock(m_png->lock);
        if (!m_png->bytes.isEmpty())
            types << "image/png";
    }
    if (!m_bitmap.isEmpty())
        types << "image/bmp";
    return types;
}

QVariant CopiedPicture::retrieveData(const QString& type, QMetaType kind) const
{
    if (type == "application/x-qt-image") // this program's own paste, in this process
        return m_copy;
    if (type == "image/bmp" && !m_bitmap.isEmpty())
        return m_bitmap;
    if (type == "image/png") {
        const std::lock_guard lock(m_png->lock);
        if (!m_png->bytes.isEmpty())
            return m_png->bytes;
    }
    return QMimeData::retrieveData(type, kind);
}
