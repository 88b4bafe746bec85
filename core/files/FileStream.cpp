#include "core/files/FileStream.h"

#include <algorithm>
#include <cstring>

// Small enough to stay in the cache, large enough that a read costs little beside the decoding.
static constexpr qint64 PieceBytes = 256 << 10;

FileStream::FileStream(const FileBytes& file, qint64 at) : m_file(file), m_at(at) {}

bool FileStream::fill()
{
    if (!m_fault.isEmpty())
        return false;
    m_buffer.resize(size_t(std::clamp<qint64>(m_file.size() - m_at, 0, PieceBytes)));
    qint64 got = 0;
    m_fault = m_file.read(m_buffer.data(), qint64(m_buffer.size()), m_at, &got);
    m_buffer.resize(size_t(got));
    m_at += got;
    m_left = got;
    if (got == 0 && m_fault.isEmpty())
        m_endedEarly = true;
    return got > 0;
}

QByteArrayView FileStream::next()
{
    if (m_left == 0 && !fill())
        return {};
    const QByteArrayView rest(m_buffer.data() + m_buffer.size() - m_left, m_left);
    m_left = 0;
    return rest;
}

qint64 FileStream::take(void* to, qint64 bytes)
{
    qint64 done = 0;
    while (done < bytes && (m_left > 0 || fill())) {
        const qint64 n = std::min(m_left, bytes - done);
        std::memcpy(static_cast<char*>(to) + done, m_buffer.data() + m_buffer.size() - m_left, size_t(n));
        m_left -= n;
        done += n;
    }
    if (done > 0)
        m_last = static_cast<const uchar*>(to)[done - 1];
    return done;
}

void FileStream::skip(qint64 bytes)
{
    const qint64 inBuffer = std::min(bytes, m_left);
    m_left -= inBuffer;
    m_at += bytes - inBuffer;
}
