#pragma once
// Pixel buffers obtained so that running out of memory is an answer, not a
// crash: whoever cannot have a buffer throws OutOfMemory, which says in the
// user's terms what was asked for.

#include <QImage>
#include <QString>
#include <memory>
#include <new>

class OutOfMemory : public std::bad_alloc
{
public:
    explicit OutOfMemory(QString need) : m_need(std::move(need)) {}
    // What could not be had, such as "a picture of 16384 x 16384 pixels (1024 MiB)".
    const QString& need() const { return m_need; }
    const char* what() const noexcept override { return "out of memory"; }

private:
    QString m_need;
};

// "16384 x 16384 pixels (1024 MiB)": a picture's size and what it takes at 32 bits a pixel.
QString DescribePixels(QSize size);

// A picture of at least this many bytes comes in memory of its own, in 2 MiB
// pages, which spare memory can keep once the picture is let go.
constexpr qsizetype LargePictureBytes = qsizetype(2) << 20;

// The bytes a large picture of that size takes in memory of its own, whole 2 MiB
// pages; 0 for one too small for that, or too wide for a QImage.
size_t LargeMemoryBytes(QSize size);
// That many bytes of memory of its own, in 2 MiB pages where the system has them;
// null where it cannot be had.
void* AllocateLarge(size_t bytes);

class SpareMemory;

// A Format_RGB32 image whose pixels are not yet set. Large ones come in 2 MiB
// pages where the system has them, so that filling them costs few page faults;
// with spares, from memory kept there, and back to it when let go.
QImage NewImage(QSize size, const std::shared_ptr<SpareMemory>& spares = nullptr);

// The same filled with one colour.
QImage FilledImage(QSize size, QRgb colour);

// Whether the image's pixels belong to it alone, copying them if they are shared,
// so that writing into its rows cannot drop them on the floor.
bool OwnPixels(QImage& image);

class BandPool;
// Copies from's pixels into to, a Format_RGB32 image of the same size, in bands
// of rows on the pool's threads.
void CopyPixels(BandPool& pool, const QImage& from, QImage& to);
