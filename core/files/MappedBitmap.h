#pragma once
// A 24-bit bitmap file as the picture save writes it (rows bottom up, blue,
// green, red, each padded to four bytes), mapped read-only: its rows are read
// where the system keeps the file, in no memory of the process's own, and a
// file later put in its place by renaming leaves them as they were.

#include <QImage>
#include <memory>

class MappedBitmap
{
public:
    // The file open as descriptor, holding a picture of that size; null where
    // it cannot be mapped or is too short for it.
    static std::unique_ptr<MappedBitmap> Map(int descriptor, QSize size);
    ~MappedBitmap();
    MappedBitmap(const MappedBitmap&) = delete;
    MappedBitmap& operator=(const MappedBitmap&) = delete;

    QSize size() const { return m_size; }
    // Row y as Format_RGB32 pixels, written into to.
    void ReadRow(int y, QRgb* to) const;

private:
    MappedBitmap(const uchar* bytes, size_t length, QSize size);

    const uchar* m_bytes;
    size_t m_length;
    QSize m_size;
    qint64 m_rowBytes;
};
