/*
 * Reads a regular file at stated offsets with preadv, which neither uses nor moves the
 * descriptor's own position, so reads on several threads do not disturb one another. open() has to
 * succeed first; it also records the size that readAll() allocates. The other reads end in the one
 * that takes pieces, which carries on after partial transfers.
 */
#include "core/files/FileBytes.h"

#include "core/files/Decoding.h"
#include "core/files/FileFaults.h"
#include "core/files/FileNames.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

static QString notRegular(mode_t mode)
{
    return QString("it is %1, not a picture file.").arg(KindOfFile(mode));
}

FileBytes::~FileBytes()
{
    if (m_fd >= 0)
        ::close(m_fd);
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

QString FileBytes::read(iovec* pieces, int count, qint64 at, qint64* got) const
{
    qint64 total = 0;
    for (size_t filled = 0;;) {
        // Drops pieces that are full or empty. After 120 bytes into pieces of 100 and 50, the
        // first goes and the second resumes 20 bytes in, with 30 left.
        while (count > 0 && pieces->iov_len <= filled) {
            filled -= pieces->iov_len;
            ++pieces;
            --count;
        }
        if (count <= 0)
            break;
        pieces->iov_base = static_cast<char*>(pieces->iov_base) + filled;
        pieces->iov_len -= filled;
        const ssize_t n = ::preadv(m_fd, pieces, std::min(count, IOV_MAX), at + total);
        if (n < 0 && errno == EINTR) {
            // These bytes were already taken off the current piece; kept, they would be skipped a
            // second time.
            filled = 0;
            continue;
        }
        if (n < 0)
            return PathFault(m_path, errno, "the file cannot be read");
        if (n == 0)
            break;
        filled = size_t(n);
        total += n;
    }
    // A count still above zero means the file ended before the pieces were full.
    if (got)
        *got = total;
    else if (count > 0)
        return CutShortReason;
    return {};
}

QString FileBytes::read(char* to, qint64 bytes, qint64 at, qint64* got) const
{
    iovec piece{to, size_t(bytes)};
    return read(&piece, 1, at, got);
}

QString FileBytes::readAll(QByteArray* bytes) const
{
    try {
        bytes->resize(m_size);
    } catch (const std::bad_alloc&) {
        return QString("there is not enough memory to read the file (%1 MiB).").arg((m_size >> 20) + 1);
    }
    qint64 got = 0;
    const QString why = read(bytes->data(), m_size, 0, &got);
    // Cuts the array to what came if the file has shrunk, and empties it after a failed read,
    // which leaves got at 0.
    bytes->resize(got);
    return why;
}
