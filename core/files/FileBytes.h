#pragma once
// A regular file open for reading, in a way nothing the file does meanwhile can
// crash or block: anything else is refused before it is opened, and a file that
// shrinks while it is read is only shorter. It is read where a decoder asks,
// from any thread, several at once, so that a large picture's rows can go
// straight from the file into the picture's memory; nothing is mapped. Bytes
// already in memory (a picture from the clipboard) and a part of a file (an
// icon's image) are read the same way. A load that is cancelled stops at its
// next read, or sooner where its decoder asks at each row.

#include "core/picture/Progress.h"

#include <QByteArray>
#include <QString>
#include <sys/uio.h>

class PixelsFollower;

class FileBytes
{
public:
    FileBytes() = default;
    // The bytes of file from at on, bytes of them at most, read as a file of their own.
    FileBytes(const FileBytes& file, qint64 at, qint64 bytes);
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // Opens path; gives why not, or an empty text.
    QString open(const QString& path);
    // Reads bytes as though they were a file's.
    void hold(const QByteArray& bytes);

    // The file's size when it was opened.
    qint64 size() const { return m_size; }

    // Where the decoding counts its rows, and learns whether to go on: every
    // read fails once the load is cancelled. A part of the file shares its file's.
    void setProgress(Progress* progress) { m_progress = progress; }
    Progress* progress() const { return m_progress; }
    bool cancelled() const { return m_progress && m_progress->Cancelled(); }

    // What follows the picture decoded from it (the view's reduced copies),
    // where there is one: a decoder that writes its rows in bands tells it
    // them as it goes (FollowRows, not in place) and says so with Followed.
    // A part of the file has none.
    void setFollower(PixelsFollower* follower) { m_follower = follower; }
    PixelsFollower* follower() const { return m_follower; }
    void Followed() const { m_followed = true; }
    bool followed() const { return m_followed; }

    // Fills the pieces in turn with the file's bytes from at on, using them up
    // as they fill; gives why not, or an empty text. With got, which learns how
    // many bytes came, the file may end first; without it, that is a failure.
    QString read(iovec* pieces, int count, qint64 at, qint64* got = nullptr) const;
    QString read(char* to, qint64 bytes, qint64 at, qint64* got = nullptr) const;

private:
    QString readFile(iovec* pieces, int count, qint64 at, qint64* total) const;

    QString m_path;
    int m_fd = -1;
    bool m_ownsFd = true;
    QByteArray m_held; // the bytes, where there is no file
    qint64 m_start = 0; // where in the file or the bytes this part starts
    qint64 m_size = 0;
    Progress* m_progress = nullptr;
    PixelsFollower* m_follower = nullptr;
    mutable bool m_followed = false;
};
