#include "core/files/ScratchWriter.h"

#include "core/files/ScratchFile.h"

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

void ScratchWriter::Write(const QImage& picture, const QStringList& folders)
{
    {
        std::lock_guard lock(m_mutex);
        m_next = Job{picture, folders};
        if (!m_thread.joinable()) {
            try {
                m_thread = std::thread(&ScratchWriter::run, this);
            } catch (const std::system_error&) {
                m_next.reset(); // no thread to be had: written here and now instead
            }
        }
        if (m_next) {
            m_changed.notify_all();
            return;
        }
    }
    finish(WriteScratchFile(picture, folders));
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
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_next || m_stopping; });
        if (!m_next)
            return; // stopping, with nothing left to write
        Job job = std::move(*m_next);
        m_next.reset();
        m_writing = true;
        lock.unlock();
        const QString why = WriteScratchFile(job.picture, job.folders);
        job = {}; // the picture is let go here, not when the next one comes
        finish(why);
        lock.lock();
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
