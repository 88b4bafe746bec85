#include "core/files/FileBytes.h"

#include "core/files/FileFaults.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

static QString notRegular(mode_t mode)
{
    return QString("it is %1, not a picture file.").arg(KindOfFile(mode));
}

static QString read(int fd, const QString& path, qint64 maxBytes, QByteArray* bytes)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return PathFault(path, errno, "the file cannot be read");
    if (!S_ISREG(st.st_mode)) // swapped for something else since the look before opening
        return notRegular(st.st_mode);
    if (st.st_size > maxBytes)
        return QString("the file is %1 MiB; no picture this program opens takes more than %2 MiB.")
            .arg(st.st_size >> 20)
            .arg(maxBytes >> 20);
    try {
        bytes->resize(st.st_size);
    } catch (const std::bad_alloc&) {
        return QString("there is not enough memory to read the file (%1 MiB).").arg((st.st_size >> 20) + 1);
    }
    qint64 got = 0;
    while (got < st.st_size) {
        const ssize_t n = ::read(fd, bytes->data() + got, size_t(st.st_size - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return PathFault(path, errno, "the file cannot be read");
        if (n == 0)
            break;
        got += n;
    }
    bytes->resize(got);
    return {};
}

QString ReadRegularFile(const QString& path, qint64 maxBytes, QByteArray* bytes)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0)
        return PathFault(path, errno, "the file cannot be reached");
    if (!S_ISREG(st.st_mode))
        return notRegular(st.st_mode);
    // Without blocking, should a named pipe have taken the file's place since.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return PathFault(path, errno, "the file cannot be read");
    const QString why = read(fd, path, maxBytes, bytes);
    ::close(fd);
    return why;
}
