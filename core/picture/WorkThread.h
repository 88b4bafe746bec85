#pragma once
// A thread of its own for work that takes long, so that the thread handing it
// over (the window's) goes on answering meanwhile: each piece of work runs to
// its end, one at a time, in the order handed over, and tells its own end to
// whoever waits for it. There is no such thread of the program's: whoever
// hands work over owns one (the main window). Where its thread cannot start,
// work runs at once on the thread that hands it over.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

class WorkThread
{
public:
    WorkThread() = default;
    // Lets the work handed over end, then ends the thread.
    ~WorkThread();
    WorkThread(const WorkThread&) = delete;
    WorkThread& operator=(const WorkThread&) = delete;

    // Hands work over; it must not throw.
    void Run(std::function<void()> work);
    // Returns once all work handed over has ended.
    void Wait();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::function<void()>> m_queue;
    bool m_working = false;
    bool m_stopping = false;
    std::thread m_thread; // started with the first work
};
