#pragma once
// A new file written beside a path that takes the path's place only when it is
// complete and on the disk: until then, and after any failure, an old file there
// stays byte for byte, and the new one keeps the old one's permissions, its
// access list and extended attributes and, where the process may set them, its
// owner and group. Every write goes straight to the system, so every failure is
// seen, with the system's reason. Only a regular file that the process may
// write is replaced; through a link to one, the file it links to.
//
// The new file has no name while it is written (O_TMPFILE), so a save that is
// killed leaves nothing behind; where the file system cannot make such a file it
// is a hidden ".tintora-*.tmp" beside the path. Replacing by renaming gives the
// path a file of its own: other hard links to the old file keep the old content.

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>

class FileReplacement
{
public:
    explicit FileReplacement(const QString& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // The path as given.
    const QString& path() const { return path_; }
    // Why the new file cannot be made, written or put in place; empty while all
    // is well. Read it while no write runs.
    const QString& fault() const { return fault_; }
    // Whether a write has failed; any thread may ask while writes run.
    bool failed() const { return failed_; }
    // The new file, open for reading and writing, until finish(); -1 where it
    // could not be made. What is written can be mapped from it.
    int descriptor() const { return fd_; }

    // Writes all of data at offset in the new file, or records the fault; does
    // nothing once there is one. Several threads may write at once.
    void writeAt(const char* data, qint64 size, qint64 offset);

    // Puts the new file on the disk, gives it a hidden name beside the path and closes it.
    bool finish();

    // Renames the finished new file over the path and puts the folder's new entry on the disk.
    bool replace();

private:
    void fail(const char* doing, int error);
    // Gives the new file the old one's extended attributes, or records the fault.
    void copyAttributes();
    // Gives temp_ a hidden name in the folder that make (giving 0 or an error
    // number) makes there, trying others while one is taken; gives make's last answer.
    int nameNewFile(const std::function<int(const QByteArray& temp)>& make);

    QString path_;
    QString fault_;
    std::mutex faultLock_;           // taken by fail(), which writes may call at once
    std::atomic<bool> failed_ = false; // set by fail()
    QByteArray target_; // the file replaced: the path, or the file a link to it names
    QByteArray folder_; // the folder that holds it
    QByteArray temp_;   // the new file's hidden name while it has one and is not yet in place
    int fd_ = -1;
    bool existed_ = false;
};
