#include "core/files/ScratchFile.h"

#include "core/files/PictureFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cstdio>

static const char* const ScratchName = "Temp.bmp";

QStringList ScratchFolders()
{
    return {QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation)};
}

// Whether a new file can be made in folder: the only sure test, since a
// folder's permission bits say nothing to root or on a read-only mount.
static bool canCreateIn(const QString& folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return false;
    QTemporaryFile probe(QDir(folder).filePath(".tintora-probe-XXXXXX"));
    return probe.open();
}

QString ChooseScratchFolder(const QStringList& folders)
{
    for (const QString& folder : folders)
        if (canCreateIn(folder))
            return folder;
    return {};
}

static QImage fail(const QString& why, QString* error)
{
    if (error)
        *error = why;
    return {};
}

QImage FreezeThroughScratchFile(const QImage& picture, const QStringList& folders, QString* error)
{
    const QString folder = ChooseScratchFolder(folders);
    if (folder.isEmpty())
        return fail(QString("Cannot make the working copy of the picture: none of these folders "
                            "can be written: %1.")
                        .arg(folders.join(", ")),
                    error);
    const QString path = QDir(folder).filePath(ScratchName);

    // A name of this run's own next to the scratch file; removed again unless renamed.
    QTemporaryFile own(path + ".XXXXXX");
    if (!own.open())
        return fail(QString("Cannot make the working copy of the picture in \"%1\": %2")
                        .arg(folder, own.errorString()),
                    error);
    own.close();
    QString why;
    if (!SavePicture(picture, own.fileName(), &why))
        return fail(why, error);
    QImage copy = LoadPicture(own.fileName(), &why);
    if (copy.isNull())
        return fail(why, error);
    // rename() replaces the old file in one step, so no reader sees half a file.
    if (std::rename(QFile::encodeName(own.fileName()).constData(),
                    QFile::encodeName(path).constData()) != 0)
        return fail(QString("Cannot replace \"%1\".").arg(path), error);
    own.setAutoRemove(false);
    if (error)
        error->clear();
    return copy;
}
