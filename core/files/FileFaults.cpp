/*
 * Words a failed system call as a sentence, from its error number and a fresh look at the folders
 * on the path. PathFault names a cause it can find there and otherwise joins the caller's words to
 * the system's. The look happens after the failure, so it tells how things stand by then.
 */
#include "core/files/FileFaults.h"

#include "core/files/FileNames.h"

#include <cerrno>
#include <sys/stat.h>

QString KindOfFile(mode_t mode)
{
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a named pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

QString SystemWords(int error)
{
    return qt_error_string(error);
}

// What is at path: 0 for nothing, or its type bits (S_IFDIR, S_IFREG ...).
static mode_t typeOf(const QString& path)
{
    struct stat st;
    return ::stat(EncodeFileName(path).constData(), &st) == 0 ? st.st_mode & S_IFMT : 0;
}

QString PathFault(const QString& path, int error, const QString& doing)
{
    const QString folder = FolderOf(AbsoluteFileName(path));
    if (error == ENOENT)
        return typeOf(folder) == S_IFDIR ? QString("the file does not exist.")
                                         : QString("the folder \"%1\" does not exist.").arg(folder);
    if (error == ENOTDIR) {
        // Below a file nothing exists, so the nearest part that exists is that file.
        QString part = folder;
        // Climbs until something exists, or stops at "/", which is its own folder. For "/a/f/x/y"
        // with a file at "/a/f", it goes from "/a/f/x" to "/a/f".
        while (!typeOf(part) && FolderOf(part) != part)
            part = FolderOf(part);
        if (typeOf(part) == S_IFREG)
            return QString("\"%1\" is a file, not a folder.").arg(part);
    }
    if (error == ENAMETOOLONG)
        return QString("the name is longer than the system allows (%1).").arg(SystemWords(error));
    // Both texts go in at once, so a "%2" within doing is not taken for a placeholder.
    return QString("%1 (%2).").arg(doing, SystemWords(error));
}
