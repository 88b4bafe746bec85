#pragma once
// Pixel buffers obtained so that running out of memory is an answer, not a
// crash: whoever cannot have a buffer throws OutOfMemory, which says in the
// user's terms what was asked for.

#include <QImage>
#include <QString>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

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

// The pixels of large pictures let go, kept for the next picture of the same
// size: a command writing its new picture into memory already paged in pays no
// page faults. It keeps them within a room of bytes that its owner sets (a
// picture's history, inside its own budget) and frees them when it goes; any
// thread may let go of a picture that came from it.
class SpareMemory
{
public:
    SpareMemory() = default;
    SpareMemory(const SpareMemory&) = delete;
    SpareMemory& operator=(const SpareMemory&) = delete;
    ~SpareMemory();

    // Keeps no more than room bytes from now on, freeing the oldest first.
    void setRoom(qsizetype room);
    // What it keeps, counted as the pictures' sizeInBytes.
    qsizetype bytes() const;

    // Memory of exactly that many bytes, or null where none is kept.
    void* Take(size_t bytes);
    // Keeps the memory when it fits in the room, counting it as counted bytes.
    bool Keep(void* memory, size_t bytes, qsizetype counted);

private:
    struct Kept {
        void* memory;
        size_t bytes;
        qsizetype counted;
    };
    mutable std::mutex m_lock;
    std::vector<Kept> m_kept; // oldest first
    qsizetype m_counted = 0;
    qsizetype m_room = 0;
};

// A Format_RGB32 image whose pixels are not yet set. Large ones come in 2 MiB
// pages where the system has them, so that filling them costs few page faults;
// with spares, from memory kept there, and back to it when let go.
QImage NewImage(QSize size, const std::shared_ptr<SpareMemory>& spares = nullptr);

// The same filled with one colour.
QImage FilledImage(QSize size, QRgb colour);

// Whether the image's pixels belong to it alone, copying them if they are shared,
// so that writing into its rows cannot drop them on the floor.
bool OwnPixels(QImage& image);
