#pragma once
// Holds up the main window's job thread until it goes, so that work handed
// over after it waits: a load or a save stays under way, its progress shown,
// for as long as a test needs.

#include "frame/MDIForm1.h"
#include "windows/Forms.h"

#include <future>

class HeldJobs
{
public:
    HeldJobs()
    {
        Window<MDIForm1>().Jobs.Run([held = m_release.get_future().share()] { held.wait(); });
    }
    ~HeldJobs() { Release(); }
    HeldJobs(const HeldJobs&) = delete;
    HeldJobs& operator=(const HeldJobs&) = delete;
    void Release()
    {
        if (!m_released)
            m_release.set_value();
        m_released = true;
    }

private:
    std::promise<void> m_release;
    bool m_released = false;
};
