#include "core/picture/WorkThread.h"

#include <system_error>

WorkThread::~WorkThread()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

void WorkThread::Run(std::function<void()> work)
{
    std::unique_lock lock(m_mutex);
    if (!m_thread.joinable()) {
        try {
            m_thread = std::thread(&WorkThread::run, this);
        } catch (const std::system_error&) {
            lock.unlock();
            work(); // no thread to be had: here and now instead
            return;
        }
    }
    m_queue.push_back(std::move(work));
    m_changed.notify_all();
}

void WorkThread::Wait()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_queue.empty() && !m_working; });
}

void WorkThread::run()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_queue.empty() || m_stopping; });
        if (m_queue.empty())
            return; // stopping, with nothing left to do
        std::function<void()> work = std::move(m_queue.front());
        m_queue.pop_front();
        m_working = true;
        lock.unlock();
        work();
        work = nullptr; // what it holds goes here, not with the next piece
        lock.lock();
        m_working = false;
        m_changed.notify_all();
    }
}
