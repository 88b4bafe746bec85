#include "core/files/FileBytes.h"

#include "core/files/FileFaults.h"
#include "core/files/FileNames.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

static QString notRegular(mode_t mode)
{
    return QString("it is %1, not a picture file.").arg(KindOfFile(mode));
}

// Reads up to size bytes; gives how many, fewer only at the file's end, or -1 and errno.
static qint64 readUpTo(int fd, char* to, qint64 size)
{
    qint64 got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, to + got, size_t(size - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        got += n;
    }
    return got;
}

static QString read(int fd, const QString& path, qint64 maxBytes, qsizetype headBytes,
                    QString (*judgeHead)(QByteArrayView), QByteArray* bytes)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return PathFault(path, errno, "the file cannot be read");
    if (!S_ISREG(st.st_mode)) // swapped for something else since the look before opening
        return notRegular(st.st_mode);
    QByteArray head(headBytes, '\0');
    const qint64 headGot = readUpTo(fd, head.data(), headBytes);
    if (headGot < 0)
        return PathFault(path, errno, "the file cannot be read");
    head.truncate(headGot);
    if (QString why = judgeHead(head); !why.isEmpty())
        return why;
    if (st.st_size > maxBytes)
        return QString("the file is %1 MiB; no picture this program opens takes more than %2 MiB.")
            .arg(st.st_size >> 20)
            .arg(maxBytes >> 20);
    const qint64 size = qMax<qint64>(st.st_size, headGot);
    try {
        bytes->resize(size);
    } catch (const std::bad_alloc&) {
        return QString("there is not enough memory to read the file (%1 MiB).").arg((size >> 20) + 1);
    }
    std::memcpy(bytes->data(), head.constData(), size_t(headGot));
    const qint64 rest = readUpTo(fd, bytes->data() + headGot, size - headGot);
    if (rest < 0)
        return PathFault(path, errno, "the file cannot be read");
    bytes->resize(headGot + rest);
    return {};
}

QString ReadRegularFile(const QString& path, qint64 maxBytes, qsizetype headBytes,
                        QString (*judgeHead)(QByteArrayView), QByteArray* bytes)
{
    const QByteArray name = EncodeFileName(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0)
        return PathFault(path, errno, "the file cannot be reached");
    if (!S_ISREG(st.st_mode))
        return notRegular(st.st_mode);
    // Without blocking, should a named pipe have taken the file's place since.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return PathFault(path, errno, "the file cannot be read");
    const QString why = read(fd, path, maxBytes, headBytes, judgeHead, bytes);
    ::close(fd);
    return why;
}
