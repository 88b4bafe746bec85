#include "core/files/FileReplacement.h"

#include "core/files/FileFaults.h"
#include "core/files/FileNames.h"

#include <QDir>
#include <QList>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

// Where the link at name points, as an absolute path; empty if name is no link.
static QString linkTarget(const QByteArray& name, const QString& folder)
{
    QByteArray to(PATH_MAX, '\0');
    const ssize_t n = ::readlink(name.constData(), to.data(), size_t(to.size()));
    if (n < 0)
        return {};
    const QString target = DecodeFileName(QByteArrayView(to.constData(), n));
    return QDir::cleanPath(target.startsWith('/') ? target : folder + '/' + target);
}

FileReplacement::FileReplacement(const QString& path) : path_(path)
{
    const QString absolute = AbsoluteFileName(path);
    const QByteArray name = EncodeFileName(path);
    struct stat st;
    if (::stat(name.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            fault_ = QString("it is %1; only a regular file is replaced.").arg(KindOfFile(st.st_mode));
            return;
        }
        char* real = ::realpath(name.constData(), nullptr);
        if (!real) {
            fault_ = PathFault(path, errno, "the file cannot be reached");
            return;
        }
        target_ = real;
        std::free(real);
        existed_ = true;
        // Renaming over it needs only the folder; a file the user has
        // protected, by its permissions or otherwise, stays as cp keeps it.
        if (::faccessat(AT_FDCWD, target_.constData(), W_OK, AT_EACCESS) != 0) {
            fault_ = QString("the file may not be written (%1); it is unchanged.").arg(SystemWords(errno));
            return;
        }
    } else if (errno != ENOENT) {
        fault_ = PathFault(path, errno, "the file cannot be reached");
        return;
    } else if (const QString to = linkTarget(name, FolderOf(absolute)); !to.isEmpty()) {
        fault_ = QString("it is a link to \"%1\", which does not exist.").arg(to);
        return;
    } else {
        target_ = EncodeFileName(absolute);
    }
    const QString folder = FolderOf(DecodeFileName(target_));
    folder_ = EncodeFileName(folder);

    fd_ = ::open(folder_.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0666);
    if (fd_ < 0) { // a file system that makes no unnamed files: a hidden named one
        const int error = nameNewFile([this](const QByteArray& temp) {
            fd_ = ::open(temp.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            return fd_ < 0 ? errno : 0;
        });
        if (error != 0) {
            const QString doing = QString("no new file can be made in the folder \"%1\"").arg(folder);
            struct stat f;
            const bool isFolder = ::stat(folder_.constData(), &f) == 0 && S_ISDIR(f.st_mode);
            fault_ = error == ENOENT && isFolder // a folder that takes no files, as in /proc
                         ? QString("%1 (%2).").arg(doing, SystemWords(error))
                         : PathFault(folder + "/.tintora", error, doing);
            return;
        }
    }
    if (existed_) {
        // Root may give the new file the old one's owner, a user a group of theirs.
        // A change of owner clears some permission bits, so those come after,
        // and the access list, which sets the group bits to its mask, last.
        const bool owned = ::fchown(fd_, st.st_uid, st.st_gid) == 0 || ::fchown(fd_, uid_t(-1), st.st_gid) == 0;
        Q_UNUSED(owned)
        ::fchmod(fd_, st.st_mode & 07777);
        copyAttributes();
    }
}

// The names of the old file's extended attributes, each ended by a zero byte.
static QByteArray attributeNames(const QByteArray& file, int* error)
{
    QByteArray names;
    for (;;) {
        const ssize_t size = ::listxattr(file.constData(), nullptr, 0);
        if (size >= 0) {
            names.resize(size);
            const ssize_t got = size > 0 ? ::listxattr(file.constData(), names.data(), size_t(size)) : 0;
            if (got >= 0) {
                names.resize(got);
                *error = 0;
                return names;
            }
        }
        if (errno != ERANGE) { // ERANGE: the list grew meanwhile
            *error = errno == ENOTSUP ? 0 : errno; // a file system without them: none
            return {};
        }
    }
}

// The value of the old file's attribute; false with errno where it cannot be read.
static bool attributeValue(const QByteArray& file, const char* name, QByteArray* value)
{
    for (;;) {
        const ssize_t size = ::getxattr(file.constData(), name, nullptr, 0);
        if (size < 0)
            return false;
        value->resize(size);
        const ssize_t got = size > 0 ? ::getxattr(file.constData(), name, value->data(), size_t(size)) : 0;
        if (got >= 0) {
            value->resize(got);
            return true;
        }
        if (errno != ERANGE)
            return false;
    }
}

void FileReplacement::copyAttributes()
{
    static const char* const AccessList = "system.posix_acl_access";
    int error = 0;
    const QByteArray names = attributeNames(target_, &error);
    if (error != 0) {
        fault_ = QString("the old file's extended attributes cannot be read (%1); it is unchanged.")
                     .arg(SystemWords(error));
        return;
    }
    const QList<QByteArray> each = names.split('\0');
    // The new file may have taken an access list from its folder's default one.
    if (!each.contains(AccessList))
        ::fremovexattr(fd_, AccessList);
    for (const QByteArray& name : each) {
        if (name.isEmpty())
            continue;
        // The user's own attributes and the access list must come along; the
        // system's own (security.*, trusted.*) where it allows, as it labels
        // a new file itself.
        const bool needed = name.startsWith("user.") || name == AccessList;
        QByteArray value;
        if (!attributeValue(target_, name.constData(), &value)) {
            if (errno == ENODATA || !needed) // gone meanwhile, or the system's
                continue;
            fault_ = QString("the old file's attribute \"%1\" cannot be read (%2); it is unchanged.")
                         .arg(DecodeFileName(name), SystemWords(errno));
            return;
        }
        if (::fsetxattr(fd_, name.constData(), value.constData(), size_t(value.size()), 0) != 0 && needed) {
            fault_ = QString("the new file cannot keep the old one's attribute \"%1\" (%2); the old file is unchanged.")
                         .arg(DecodeFileName(name), SystemWords(errno));
            return;
        }
    }
}

FileReplacement::~FileReplacement()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!temp_.isEmpty())
        ::unlink(temp_.constData());
}

int FileReplacement::nameNewFile(const std::function<int(const QByteArray&)>& make)
{
    int error = EEXIST;
    for (int attempt = 0; attempt < 100 && error == EEXIST; ++attempt) {
        const QString name = QString(".tintora-%1.tmp").arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0'));
        temp_ = folder_ + '/' + name.toLatin1();
        error = make(temp_);
    }
    if (error != 0)
        temp_.clear();
    return error;
}

void FileReplacement::fail(const char* doing, int error)
{
    std::lock_guard lock(faultLock_);
    if (failed_)
        return; // the first fault is the one told
    fault_ = QString("%1 (%2)%3")
                 .arg(doing, SystemWords(error), existed_ ? "; the old file is unchanged." : ".");
    failed_ = true;
}

void FileReplacement::writeAt(const char* data, qint64 size, qint64 offset)
{
    if (fd_ < 0) // the new file could not be made
        return;
    const qint64 start = offset, length = size;
    while (!failed_ && size > 0) {
        const ssize_t n = ::pwrite(fd_, data, size_t(qMin<qint64>(size, 1 << 30)), offset);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            fail("writing failed", n < 0 ? errno : ENOSPC);
            return;
        }
        data += n;
        size -= n;
        offset += n;
    }
    // On its way to the disk now, so that finish() waits for less; only a hint.
    ::sync_file_range(fd_, start, length, SYNC_FILE_RANGE_WRITE);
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
    if (temp_.isEmpty()) { // complete now, so it may have a name
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd_);
        const int error = nameNewFile([&self](const QByteArray& temp) {
            return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, temp.constData(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
        });
        if (error != 0) {
            fail("the new file cannot be put in place", error);
            return false;
        }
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
    // The new name outlasts a power cut only once the folder is on the disk too.
    const int folder = ::open(folder_.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0 || ::fsync(folder) != 0) {
        fault_ = QString("the new file is in place, but the folder holding it cannot be put on the disk (%1).")
                     .arg(SystemWords(errno));
        if (folder >= 0)
            ::close(folder);
        return false;
    }
    ::close(folder);
    return true;
}
