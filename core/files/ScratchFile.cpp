#include "core/files/ScratchFile.h"

#include "core/files/PictureFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

static const char* const ScratchName = "Temp.bmp";

QStringList ScratchFolders()
{
    return {QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::CacheLocation)};
}

QString WriteScratchFile(const QImage& picture, const QStringList& folders)
{
    QStringList faults;
    for (const QString& folder : folders) {
        if (folder.isEmpty())
            continue;
        QDir().mkpath(folder); // the cache folder may not exist yet; the save says so if it cannot be made
        QString why;
        if (SavePicture(picture, QDir(folder).filePath(ScratchName), &why))
            return {};
        faults << why;
    }
    if (faults.isEmpty())
        faults << "No folder to write it in is known.";
    return "Cannot write the scratch file of the picture.\n" + faults.join('\n');
}
