#pragma once
// How far long work has come, and whether whoever waits for it has given up on
// it: the work's threads report and ask, the waiting thread reads and cancels,
// any number of them at once. The work counts in parts of its own choosing
// (rows, bytes) and asks, at each part, whether to go on.

#include <QtGlobal>
#include <algorithm>
#include <atomic>

class Progress
{
public:
    virtual ~Progress() = default;

    // The work has total parts, none of them done yet.
    void Begin(qint64 total)
    {
        m_done.store(0, std::memory_order_relaxed);
        m_total.store(std::max<qint64>(total, 1), std::memory_order_relaxed);
        Reported();
    }
    // parts more are done, by any of the work's threads.
    void Advance(qint64 parts)
    {
        m_done.fetch_add(parts, std::memory_order_relaxed);
        Reported();
    }
    // done parts are done in all, for work that counts on one thread; it never goes back.
    void Reach(qint64 done)
    {
        qint64 was = m_done.load(std::memory_order_relaxed);
        while (was < done && !m_done.compare_exchange_weak(was, done, std::memory_order_relaxed)) {
        }
        Reported();
    }
    // 0 to 1.
    double Fraction() const
    {
        const qint64 total = m_total.load(std::memory_order_relaxed);
        return std::clamp(double(m_done.load(std::memory_order_relaxed)) / double(total), 0.0, 1.0);
    }

    void Cancel() { m_cancelled.store(true, std::memory_order_relaxed); }
    bool Cancelled() const { return m_cancelled.load(std::memory_order_relaxed); }

protected:
    // Told after every report, on the thread that made it.
    virtual void Reported() {}

private:
    std::atomic<qint64> m_done = 0;
    std::atomic<qint64> m_total = 1;
    std::atomic<bool> m_cancelled = false;
};
