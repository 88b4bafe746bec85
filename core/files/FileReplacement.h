#pragma once
// A new file written beside a path that takes the path's place only when it is
// complete and on the disk: until then, and after any failure, an old file there
// stays byte for byte. Every write goes straight to the system, so every failure
// is seen, with the system's reason. Only a regular file is replaced; through a
// link to one, the file it links to.

#include <QByteArray>
#include <QString>

class FileReplacement
{
public:
    explicit FileReplacement(const QString& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Why the new file cannot be made, written or put in place; empty while all is well.
    const QString& fault() const { return fault_; }

    // Writes all of data, or records the fault; does nothing once there is one.
    void write(const char* data, qint64 size);

    // Puts the new file on the disk and closes it.
    bool finish();

    // Renames the finished new file over the path.
    bool replace();

private:
    void fail(const char* doing, int error);

    QString fault_;
    QByteArray target_; // the file replaced: the path, or the file a link to it names
    QByteArray temp_;   // the new file while it is not yet in place
    int fd_ = -1;
    bool existed_ = false;
};
