#include "core/files/FileBytes.h"

#include "core/files/Decoding.h"
#include "core/files/FileFaults.h"
#include "core/files/FileNames.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

static QString notRegular(mode_t mode)
{
    return QString("it is %1, not a picture file.").arg(KindOfFile(mode));
}

FileBytes::FileBytes(const FileBytes& file, qint64 at, qint64 bytes)
    : m_path(file.m_path), m_fd(file.m_fd), m_ownsFd(false), m_held(file.m_held),
      m_start(file.m_start + std::min(at, file.m_size)), m_size(std::clamp<qint64>(file.m_size - at, 0, bytes)),
      m_progress(file.m_progress)
{
}

FileBytes::~FileBytes()
{
    if (m_fd >= 0 && m_ownsFd)
        ::close(m_fd);
}

void FileBytes::hold(const QByteArray& bytes)
{
    m_held = bytes;
    m_size = bytes.size();
}

QString FileBytes::open(const QString& path)
{
    m_path = path;
    const QByteArray name = EncodeFileName(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0)
        return PathFault(path, errno, "the file cannot be reached");
    if (!S_ISREG(st.st_mode))
        return notRegular(st.st_mode);
    // Without blocking, should a named pipe have taken the file's place since.
    m_fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return PathFault(path, errno, "the file cannot be read");
    // Asks the descriptor rather than the path, which may lead to another file by now; the size
    // comes from here too.
    if (::fstat(m_fd, &st) != 0)
        return PathFault(path, errno, "the file cannot be read");
    if (!S_ISREG(st.st_mode)) // swapped for something else since the look before opening
        return notRegular(st.st_mode);
    m_size = st.st_size;
    return {};
}

// Reads the pieces from the file at at, as far as the file goes.
QString FileBytes::readFile(iovec* pieces, int count, qint64 at, qint64* total) const
{
    for (size_t filled = 0;;) {
        while (count > 0 && pieces->iov_len <= filled) {
            filled -= pieces->iov_len;
            ++pieces;
            --count;
        }
        if (count <= 0)
            return {};
        pieces->iov_base = static_cast<char*>(pieces->iov_base) + filled;
        pieces->iov_len -= filled;
        const ssize_t n = ::preadv(m_fd, pieces, std::min(count, IOV_MAX), m_start + at + *total);
        if (n < 0 && errno == EINTR) {
            filled = 0;
            continue;
        }
        if (n < 0)
            return PathFault(m_path, errno, "the file cannot be read");
        if (n == 0)
            return {};
        filled = size_t(n);
        *total += n;
    }
}

QString FileBytes::read(iovec* pieces, int count, qint64 at, qint64* got) const
{
    if (cancelled())
        return CancelledReason;
    // Only as many pieces as the part holds bytes for, the last of them cut to fit.
    qint64 wanted = 0, room = std::max<qint64>(0, m_size - at);
    int usable = 0;
    for (; usable < count && room > 0; ++usable) {
        wanted += qint64(pieces[usable].iov_len);
        if (qint64(pieces[usable].iov_len) >= room) {
            pieces[usable++].iov_len = size_t(room);
            break;
        }
        room -= qint64(pieces[usable].iov_len);
    }
    for (int i = usable; i < count; ++i)
        wanted += qint64(pieces[i].iov_len);
    qint64 total = 0;
    if (m_fd >= 0) {
        if (QString why = readFile(pieces, usable, at, &total); !why.isEmpty())
            return why;
    } else {
        for (int i = 0; i < usable; ++i) {
            std::memcpy(pieces[i].iov_base, m_held.constData() + m_start + at + total, pieces[i].iov_len);
            total += qint64(pieces[i].iov_len);
        }
    }
    if (got)
        *got = total;
    else if (total < wanted)
        return CutShortReason;
    return {};
}

QString FileBytes::read(char* to, qint64 bytes, qint64 at, qint64* got) const
{
    iovec piece{to, size_t(bytes)};
    return read(&piece, 1, at, got);
}
