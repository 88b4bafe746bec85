#pragma once
// A file read front to back in pieces, for the decoders that take their bytes
// in order (JPEG, PNG, GIF, runs): each piece is read when the decoder comes to
// it, so a file is never held whole, and one that turns out to be damaged is
// refused once its first bad bytes are read, whatever its size.

#include "core/files/FileBytes.h"

#include <QByteArrayView>
#include <QString>
#include <vector>

class FileStream
{
public:
    explicit FileStream(const FileBytes& file, qint64 at = 0);

    // The next piece, up to the end of the file; empty at the end, or where the
    // file cannot be read (then fault says why).
    QByteArrayView next();
    // Copies up to bytes to to; how many came, fewer only at the end or on a fault.
    qint64 take(void* to, qint64 bytes);
    // Passes over bytes, unread.
    void skip(qint64 bytes);
    // Whether a read asked for more than the file holds.
    bool endedEarly() const { return m_endedEarly; }
    const QString& fault() const { return m_fault; }
    // The last byte take() gave, or 0.
    uchar lastByte() const { return m_last; }
    // Where in the file the next byte comes from.
    qint64 position() const { return m_at - m_left; }
    const FileBytes& file() const { return m_file; }

private:
    bool fill();

    const FileBytes& m_file;
    std::vector<char> m_buffer;
    qint64 m_at;          // where in the file the bytes after the buffer's come from
    qint64 m_left = 0;    // of the buffer, not yet handed out, at its end
    bool m_endedEarly = false;
    uchar m_last = 0;
    QString m_fault;
};
