#include "core/files/ScratchFile.h"

#include "core/files/FileNames.h"
#include "core/files/FileReplacement.h"
#include "core/files/FrozenPicture.h"
#include "core/files/PictureFile.h"
#include "core/picture/BandPool.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <sys/stat.h>
#include <utility>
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

ScratchFile::ScratchFile(ScratchFile&& other) noexcept
    : m_left(std::move(other.m_left)), m_file(std::move(other.m_file)), m_faults(std::move(other.m_faults)),
      m_frozen(std::exchange(other.m_frozen, nullptr)), m_rows(std::move(other.m_rows))
{
}

// A file given up unwritten, as a picture that gave way to a later one, takes
// its rows back first.
ScratchFile::~ScratchFile()
{
    withdraw();
    if (m_frozen)
        m_frozen->WritingEnded();
}

void ScratchFile::withdraw()
{
    if (m_rows)
        m_frozen->Withdraw(*m_rows);
    m_rows.reset();
}

void ScratchFile::make()
{
    // Without this, a file whose save failed would keep the loop from running, and Write would
    // retry it without end.
    m_file.reset();
    while (!m_file && !m_left.isEmpty()) {
        const QString folder = m_left.takeFirst();
        // QDir takes an empty path as the current directory. Skipping records no fault, hence the
        // fallback text in fault().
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
    FrozenPicture frozen(picture);
    QString why = Write(frozen);
    m_frozen = nullptr; // gone with this call
    return why;
}

void ScratchFile::Begin(FrozenPicture& frozen)
{
    m_frozen = &frozen;
    if (m_file && !m_rows)
        m_rows = frozen.Offer(*m_file);
}

QString ScratchFile::Write(FrozenPicture& frozen)
{
    BandPool writerAlone(1); // the calling thread only: the writer's never takes the user's processors
    Begin(frozen);
    while (m_file) {
        try {
            if (m_rows->Write(writerAlone))
                frozen.Written(*m_rows);
        } catch (const std::bad_alloc&) {
            withdraw();
            m_faults << SaveFailure(m_file->path(), "there is not enough memory to write the file.");
            break;
        }
        withdraw();
        if (m_file->finish() && m_file->replace()) {
            frozen.WritingEnded();
            return {};
        }
        m_faults << SaveFailure(m_file->path(), m_file->fault());
        make();
        Begin(frozen);
    }
    frozen.WritingEnded();
    return fault();
}
