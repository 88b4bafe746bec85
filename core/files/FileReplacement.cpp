#include "core/files/FileReplacement.h"

#include "core/files/FileFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FileReplacement::FileReplacement(const QString& path)
{
    const QFileInfo info(path);
    QString target = info.absoluteFilePath();
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            fault_ = QString("it is %1; only a regular file is replaced.").arg(KindOfFile(st.st_mode));
            return;
        }
        target = info.canonicalFilePath();
        existed_ = true;
    } else if (errno != ENOENT) {
        fault_ = PathFault(path, errno, "the file cannot be reached");
        return;
    } else if (info.isSymLink()) {
        fault_ = QString("it is a link to \"%1\", which does not exist.").arg(info.symLinkTarget());
        return;
    }
    target_ = QFile::encodeName(target);

    const QString folder = QFileInfo(target).absolutePath();
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && fd_ < 0 && error == EEXIST; ++attempt) {
        const QString name = QString(".tintora-%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
        temp_ = QFile::encodeName(QDir(folder).filePath(name));
        fd_ = ::open(temp_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        error = errno;
    }
    if (fd_ < 0) {
        temp_.clear();
        const QString doing = QString("no new file can be made in the folder \"%1\"").arg(folder);
        fault_ = error == ENOENT && QFileInfo(folder).isDir() // a folder that takes no files, as in /proc
                     ? QString("%1 (%2).").arg(doing, SystemWords(error))
                     : PathFault(QDir(folder).filePath(".tintora"), error, doing);
        return;
    }
    if (existed_)
        ::fchmod(fd_, st.st_mode & 07777); // the old file's permissions carry over
}

FileReplacement::~FileReplacement()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!temp_.isEmpty())
        ::unlink(temp_.constData());
}

void FileReplacement::fail(const char* doing, int error)
{
    fault_ = QString("%1 (%2)%3")
                 .arg(doing, SystemWords(error), existed_ ? "; the old file is unchanged." : ".");
}

void FileReplacement::write(const char* data, qint64 size)
{
    while (fault_.isEmpty() && size > 0) {
        const ssize_t n = ::write(fd_, data, size_t(qMin<qint64>(size, 1 << 30)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fail("writing failed", n < 0 ? errno : ENOSPC);
            return;
        }
        data += n;
        size -= n;
    }
}

bool FileReplacement::finish()
{
    if (!fault_.isEmpty())
        return false;
    // A disk that fills up may say so only here, when the data is really written.
    if (::fsync(fd_) != 0) {
        fail("writing failed", errno);
        return false;
    }
    const int closed = ::close(fd_);
    fd_ = -1;
    if (closed != 0 && errno != EINTR) {
        fail("writing failed", errno);
        return false;
    }
    return true;
}

bool FileReplacement::replace()
{
    if (!fault_.isEmpty())
        return false;
    if (::rename(temp_.constData(), target_.constData()) != 0) {
        fail("the new file cannot be put in place", errno);
        return false;
    }
    temp_.clear();
    return true;
}
