#pragma once
// The scratch file "Temp.bmp" that the "Sea2" family writes, holding the
// picture as it was before the latest run. It lives in the program's folder,
// and where writing it there fails, in the user's cache folder, so an installed
// program works too.

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>

class FileReplacement;

// The program's folder, then the user's cache folder.
QStringList ScratchFolders();

// A new scratch file, made before the run that needs it and written later,
// with the picture save: it is complete before it replaces the old one, and
// where anything fails, the old files stay.
class ScratchFile
{
public:
    // Makes the new file, without a name yet, in the first of the folders
    // where that works (made if missing).
    explicit ScratchFile(const QStringList& folders);
    ScratchFile(ScratchFile&&) noexcept;
    ScratchFile& operator=(ScratchFile&&) noexcept;
    ~ScratchFile();

    // Empty once the new file is made; otherwise why it could be made in no
    // folder, for each one.
    QString fault() const;

    // Writes picture into the new file and puts it in the old one's place;
    // where that fails, saves it in the first of the later folders where that
    // works. Empty on success; otherwise why, for each folder.
    QString Write(const QImage& picture);

private:
    // Makes the new file in the first of the folders left where that works.
    void make();

    QStringList m_left; // the folders not yet tried, in order
    std::unique_ptr<FileReplacement> m_file;
    QStringList m_faults;
};
