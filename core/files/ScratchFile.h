#pragma once
// The scratch file "Temp.bmp" that the "Sea2" family writes, holding the
// picture as it was before the latest run. It lives in the program's folder
// where that is the user's own, and otherwise, or where writing it there fails,
// in the user's cache folder.

#include <QImage>
#include <QString>
#include <QStringList>
#include <memory>
#include <sys/types.h>

class BitmapRows;
class FileReplacement;
class FrozenPicture;

// Where the scratch file goes, in order: the program's folder, only where it
// belongs to the user running the program and that user is not root (a build
// tree, a portable copy), then the user's cache folder. So an installed
// program's folder (/usr/bin, /opt/...), someone else's, and any folder in a
// run as root are never written.
QStringList ScratchFolders();
// The same for a program in programFolder run by user.
QStringList ScratchFolders(const QString& programFolder, uid_t user);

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
    ScratchFile& operator=(ScratchFile&&) = delete;
    ~ScratchFile();

    // Empty once the new file is made; otherwise why it could be made in no
    // folder, for each one.
    QString fault() const;

    // Writes picture into the new file, as the picture save does, and puts
    // it in the old one's place; where that fails, saves it in the first of
    // the later folders where that works. Empty on success; otherwise why, for
    // each folder.
    QString Write(const QImage& picture);
    // The same from a frozen picture, which maps the file in place of the
    // picture's pixels once it holds them (see FrozenPicture). The rows are
    // offered to it from here on, so that it can write them itself before
    // Write begins.
    void Begin(FrozenPicture& frozen);
    QString Write(FrozenPicture& frozen);

private:
    // Makes the new file in the first of the folders left where that works.
    void make();
    // The rows offered are no longer written.
    void withdraw();

    QStringList m_left; // the folders not yet tried, in order
    std::unique_ptr<FileReplacement> m_file;
    QStringList m_faults;
    FrozenPicture* m_frozen = nullptr;  // what it is written from, once begun
    std::unique_ptr<BitmapRows> m_rows; // the rows offered to it for the new file
};
