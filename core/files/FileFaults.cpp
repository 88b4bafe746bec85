#include "core/files/FileFaults.h"

#include <QFileInfo>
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

QString PathFault(const QString& path, int error, const QString& doing)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (error == ENOENT)
        return QFileInfo(folder).isDir() ? QString("the file does not exist.")
                                         : QString("the folder \"%1\" does not exist.").arg(folder);
    if (error == ENOTDIR) {
        // Below a file nothing exists, so the nearest part that exists is that file.
        QString part = folder;
        while (!QFileInfo::exists(part) && QFileInfo(part).absolutePath() != part)
            part = QFileInfo(part).absolutePath();
        if (QFileInfo(part).isFile())
            return QString("\"%1\" is a file, not a folder.").arg(part);
    }
    if (error == ENAMETOOLONG)
        return QString("the name is longer than the system allows (%1).").arg(SystemWords(error));
    return QString("%1 (%2).").arg(doing, SystemWords(error));
}
