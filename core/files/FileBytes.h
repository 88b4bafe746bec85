#pragma once
// A regular file open for reading, in a way nothing the file does meanwhile can
// crash or block: anything else is refused before it is opened, and a file that
// shrinks while it is read is only shorter. It is read where a decoder asks,
// from any thread, several at once, so that a large picture's rows can go
// straight from the file into the picture's memory; nothing is mapped.

#include <QByteArray>
#include <QString>
#include <sys/uio.h>

class FileBytes
{
public:
    FileBytes() = default;
    ~FileBytes();
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    // Opens path; gives why not, or an empty text.
    QString open(const QString& path);

    // The file's size when it was opened.
    qint64 size() const { return m_size; }

    // Fills the pieces in turn with the file's bytes from at on, using them up
    // as they fill; gives why not, or an empty text. With got, which learns how
    // many bytes came, the file may end first; without it, that is a failure.
    QString read(iovec* pieces, int count, qint64 at, qint64* got = nullptr) const;
    QString read(char* to, qint64 bytes, qint64 at, qint64* got = nullptr) const;

    // The whole file, read now; its memory goes when the array does.
    QString readAll(QByteArray* bytes) const;

private:
    QString m_path;
    int m_fd = -1;
    qint64 m_size = 0;
};
