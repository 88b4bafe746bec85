#include "core/files/ScratchWriter.h"

#include "core/files/FrozenPicture.h"
#include "core/files/ScratchFile.h"

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

ScratchWriter::~ScratchWriter()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

QString ScratchWriter::Write(const QImage& picture, const QStringList& folders)
{
    return Write(std::make_shared<FrozenPicture>(picture), folders);
}

QString ScratchWriter::Write(std::shared_ptr<FrozenPicture> frozen, const QStringList& folders)
{
    ScratchFile file(folders);
    if (QString why = file.fault(); !why.isEmpty())
        return why;
    file.Begin(*frozen);
    std::unique_lock lock(m_mutex);
    if (!m_thread.joinable()) {
        try {
            m_thread = std::thread(&ScratchWriter::run, this);
        } catch (const std::system_error&) {
            lock.unlock();
            finish(file.Write(*frozen)); // no thread to be had: written here and now instead
            return {};
        }
    }
    std::optional<Job> gaveWay = std::move(m_next); // let go once the lock is
    m_next.emplace(Job{std::move(frozen), std::move(file)});
    m_changed.notify_all();
    lock.unlock();
    return {};
}

void ScratchWriter::LetGoOf(const QImage& pixels, BandPool& pool)
{
    std::vector<std::shared_ptr<FrozenPicture>> sharing;
    {
        std::lock_guard lock(m_mutex);
        for (const std::shared_ptr<FrozenPicture>& frozen : {m_current, m_next ? m_next->frozen : nullptr})
            if (frozen && frozen->Shares(pixels))
                sharing.push_back(frozen);
    }
    for (const std::shared_ptr<FrozenPicture>& frozen : sharing)
        frozen->LetGo(pool);
}

void ScratchWriter::Wait()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_next && !m_writing; });
}

void ScratchWriter::setFailureNotice(std::function<void(const QString& why)> notice)
{
    std::lock_guard lock(m_mutex);
    m_notice = std::move(notice);
}

void ScratchWriter::run()
{
    // The file can wait; the command and its repaint cannot: this thread runs
    // only when nothing else wants the processor, or else as the least of all.
    const sched_param none{};
    if (pthread_setschedparam(pthread_self(), SCHED_IDLE, &none) != 0)
        setpriority(PRIO_PROCESS, gettid(), 19);
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_next || m_stopping; });
        if (!m_next)
            return; // stopping, with nothing left to write
        std::optional<Job> job = std::move(m_next);
        m_next.reset();
        m_current = job->frozen;
        m_writing = true;
        lock.unlock();
        const QString why = job->file.Write(*job->frozen);
        job.reset(); // let go here, not when the next one comes
        finish(why);
        lock.lock();
        m_current.reset();
        m_writing = false;
        m_changed.notify_all();
    }
}

void ScratchWriter::finish(const QString& why)
{
    std::unique_lock lock(m_mutex);
    const bool tell = !why.isEmpty() && !m_failing && m_notice;
    m_failing = !why.isEmpty();
    const auto notice = m_notice;
    lock.unlock();
    if (tell)
        notice(why);
}
