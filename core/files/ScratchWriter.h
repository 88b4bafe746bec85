#pragma once
// Writes the scratch file on a thread of its own, so that the "Sea2" family
// does not wait for the disk: each run hands over the picture as it was before
// the run, and the file holds the picture of the latest run handed over, always
// complete. A picture handed over while another is being written is written
// next; one not yet begun gives way to a later one. The thread runs at idle
// priority, so it never takes a processor from the user. There is no writer of
// the program's: whoever runs the commands owns one (the main window, a batch
// run, a test) and hands it to them, with the folders to write in.

#include "core/files/ScratchFile.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

class BandPool;
class FrozenPicture;

class ScratchWriter
{
public:
    ScratchWriter() = default;
    ScratchWriter(const ScratchWriter&) = delete;
    ScratchWriter& operator=(const ScratchWriter&) = delete;
    // Finishes the writes handed over.
    ~ScratchWriter();

    // Makes the new scratch file in the first of the folders where that works,
    // here and now, then hands the picture over to be written into it. Empty
    // when handed over; otherwise why no file could be made, and nothing is.
    // The picture is shared, not copied; its pixels must not change while shared
    // (a QImage detaches before it is written to).
    [[nodiscard]] QString Write(const QImage& picture, const QStringList& folders);
    // The same from a frozen picture, which maps the file once it holds the
    // picture (see FrozenPicture).
    [[nodiscard]] QString Write(std::shared_ptr<FrozenPicture> frozen, const QStringList& folders);
    // Returns once no picture handed over and not yet written shares these
    // pixels, its rows written on the pool's threads too (FrozenPicture::LetGo).
    void LetGoOf(const QImage& pixels, BandPool& pool);
    // Returns once every write handed over has ended.
    void Wait();
    // Told, on the writer's thread, why a write failed in every folder. After a
    // failure, later ones are not told again until a write has succeeded.
    void setFailureNotice(std::function<void(const QString& why)> notice);

private:
    struct Job {
        std::shared_ptr<FrozenPicture> frozen;
        ScratchFile file; // gone first, as it writes from frozen
    };
    void run();
    // Notes how a write ended, telling a failure that follows a success.
    void finish(const QString& why);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::optional<Job> m_next;
    std::shared_ptr<FrozenPicture> m_current; // what is being written
    bool m_writing = false;
    bool m_stopping = false;
    bool m_failing = false;
    std::function<void(const QString&)> m_notice;
    std::thread m_thread; // started with the first write
};
