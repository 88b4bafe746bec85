#include "core/files/ScratchFile.h"

#include "core/files/FileNames.h"
#include "core/files/FileReplacement.h"
#include "core/files/PictureFile.h"
#include "core/picture/BandPool.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <sys/stat.h>
#include <unistd.h>

static const char* const ScratchName = "Temp.bmp";

QStringList ScratchFolders(const QString& programFolder, uid_t user)
{
    QStringList folders;
    struct stat st;
    if (user != 0 && ::stat(EncodeFileName(programFolder).constData(), &st) == 0 && S_ISDIR(st.st_mode) &&
        st.st_uid == user)
        folders << programFolder;
    return folders << QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

QStringList ScratchFolders()
{
    return ScratchFolders(QCoreApplication::applicationDirPath(), ::geteuid());
}

ScratchFile::ScratchFile(const QStringList& folders) : m_left(folders)
{
    make();
}

ScratchFile::ScratchFile(ScratchFile&&) noexcept = default;
ScratchFile& ScratchFile::operator=(ScratchFile&&) noexcept = default;
ScratchFile::~ScratchFile() = default;

void ScratchFile::make()
{
    m_file.reset();
    while (!m_file && !m_left.isEmpty()) {
        const QString folder = m_left.takeFirst();
        if (folder.isEmpty())
            continue;
        QDir().mkpath(folder); // the cache folder may not exist yet; the file says so if it cannot be made
        auto file = std::make_unique<FileReplacement>(QDir(folder).filePath(ScratchName));
        if (file->fault().isEmpty())
            m_file = std::move(file);
        else
            m_faults << SaveFailure(file->path(), file->fault());
    }
}

QString ScratchFile::fault() const
{
    if (m_file)
        return {};
    const QStringList faults = m_faults.isEmpty() ? QStringList("No folder to write it in is known.") : m_faults;
    return "Cannot write the scratch file of the picture.\n" + faults.join('\n');
}

QString ScratchFile::Write(const QImage& picture)
{
    BandPool writerAlone(1); // the writer's idle thread only: it never takes the user's processors
    while (m_file) {
        QString why;
        if (SavePicture(picture, *m_file, writerAlone, &why))
            return {};
        m_faults << why;
        make();
    }
    return fault();
}
