#include "core/picture/SpareMemory.h"

#include "core/picture/Memory.h"
#include "core/picture/UsableCpus.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
#include <system_error>
#include <utility>

SpareMemory::~SpareMemory()
{
    if (m_pager.joinable()) {
        {
            std::lock_guard lock(m_lock);
            m_stopping = true;
            m_cutShort = true;
        }
        m_asked.notify_one();
        m_pager.join();
    }
    FreeAll();
}

void SpareMemory::setRoom(qsizetype room)
{
    std::lock_guard lock(m_lock);
    // A step above the budget, its picture larger than the one now shown, leaves less than none.
    m_room = std::max<qsizetype>(room, 0);
    while (m_counted > m_room) {
        void* memory = m_kept.front().memory;
        m_counted -= m_kept.front().counted;
        m_kept.erase(m_kept.begin());
        freeLocked(memory);
    }
}

// Large memory takes the system a while to take back: the caller need not wait.
void SpareMemory::freeLocked(void* memory)
{
    if (startPager()) {
        try {
            m_freeing.push_back(memory);
            m_asked.notify_one();
            return;
        } catch (const std::bad_alloc&) {
        }
    }
    std::free(memory);
}

void SpareMemory::FreeAll()
{
    std::lock_guard lock(m_lock);
    for (const Kept& k : m_kept)
        std::free(k.memory);
    m_kept.clear();
    m_counted = 0;
    for (void* memory : m_freeing)
        std::free(memory);
    m_freeing.clear();
}

bool SpareMemory::startPager()
{
    if (m_pager.joinable())
        return true;
    try {
        m_pager = std::thread(&SpareMemory::pageIn, this);
    } catch (const std::system_error&) {
        return false;
    }
    return true;
}

qsizetype SpareMemory::bytes() const
{
    std::lock_guard lock(m_lock);
    return m_counted;
}

void* SpareMemory::Take(size_t bytes)
{
    std::unique_lock lock(m_lock);
    for (auto it = m_kept.begin(); it != m_kept.end(); ++it)
        if (it->bytes == bytes) {
            void* memory = it->memory;
            m_counted -= it->counted;
            m_kept.erase(it);
            return memory;
        }
    if (!m_pagingIn || LargeMemoryBytes(m_paging) != bytes)
        return nullptr;
    // Memory half paged in is better than fresh: the paging stops and the
    // caller's writes page in the rest. Its threads run only on an idle CPU,
    // so the caller waits for them a moment at most, then pages in its own.
    m_cutShort = true;
    const bool handed = m_answered.wait_for(lock, std::chrono::milliseconds(20), [&] { return !m_pagingIn; });
    m_cutShort = false; // where not handed, the paging goes on and keeps what it made
    return handed ? std::exchange(m_handed, nullptr) : nullptr;
}

// Memory made ready is the system's to take back when it runs short, and stays
// in place, paged in, until then: a picture written into it later pays no page
// faults where the system left it, and fresh pages where it took it. Memory let
// go by pictures is not marked: marking a large picture's pages makes the
// system interrupt the process's other threads, and the stroke that drops a
// Redo step came out twice as slow.
static void giveBackWhenShort(void* memory, size_t bytes)
{
    madvise(memory, bytes, MADV_FREE);
}

void SpareMemory::Keep(void* memory, size_t bytes, qsizetype counted)
{
    std::lock_guard lock(m_lock);
    if (!keepLocked(memory, bytes, counted))
        freeLocked(memory);
}

bool SpareMemory::keepLocked(void* memory, size_t bytes, qsizetype counted)
{
    if (m_counted + counted > m_room)
        return false;
    try {
        m_kept.push_back({memory, bytes, counted});
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_counted += counted;
    return true;
}

void SpareMemory::KeepReady(QSize size)
{
    const size_t bytes = LargeMemoryBytes(size);
    const qsizetype counted = qsizetype(size.width()) * size.height() * 4;
    std::lock_guard lock(m_lock);
    if (!bytes || m_pagingIn || !wantsMore(bytes, counted))
        return;
    if (!startPager())
        return; // then new pictures page themselves in as they are written
    m_wanted = size;
    m_pagingIn = true;
    m_asked.notify_one();
}

bool SpareMemory::wantsMore(size_t bytes, qsizetype counted) const
{
    const auto ready = std::count_if(m_kept.begin(), m_kept.end(), [&](const Kept& k) { return k.bytes == bytes; });
    return ready < ReadyPictures && m_counted + counted <= m_room;
}

void SpareMemory::WaitReady()
{
    std::unique_lock lock(m_lock);
    m_answered.wait(lock, [&] { return !m_pagingIn && m_freeing.empty() && !m_freeingOne; });
}

// Idle priority: the memory is made ready while the user is not waiting for
// anything, and never takes a CPU from a command or a repaint.
static void idlePriority()
{
    const sched_param idle{};
    pthread_setschedparam(pthread_self(), SCHED_IDLE, &idle);
}

// One write a small page pages it all in; the pages come zeroed. Fresh pages
// can cost the system a millisecond a MiB or more to hand out, and it hands
// them out faster to several threads at once, so a few share the work.
static void pageInParts(char* memory, size_t bytes, const std::atomic<bool>& stopping)
{
    constexpr size_t Page = 4096;
    auto part = [&](int i, int parts) {
        const size_t from = bytes / Page * i / parts * Page, to = bytes / Page * (i + 1) / parts * Page;
        for (size_t at = from; at < to && !stopping; at += Page)
            static_cast<volatile char*>(memory)[at] = 0;
    };
    const int parts = std::clamp(UsableCpus(), 1, 4);
    std::vector<std::thread> helpers;
    for (int i = 1; i < parts; ++i) {
        try {
            helpers.emplace_back([&, i] {
                idlePriority();
                part(i, parts);
            });
        } catch (const std::exception&) { // no thread, or no room to note one
            part(i, parts);
        }
    }
    part(0, parts);
    for (std::thread& t : helpers)
        t.join();
}

void SpareMemory::pageIn()
{
    idlePriority();
    std::unique_lock lock(m_lock);
    for (;;) {
        m_asked.wait(lock, [&] { return m_stopping || m_wanted.isValid() || !m_freeing.empty(); });
        if (m_stopping)
            return;
        if (!m_freeing.empty()) {
            void* memory = m_freeing.back();
            m_freeing.pop_back();
            m_freeingOne = true;
            lock.unlock();
            std::free(memory);
            lock.lock();
            m_freeingOne = false;
            m_answered.notify_all();
            continue;
        }
        m_paging = std::exchange(m_wanted, QSize());
        const size_t bytes = LargeMemoryBytes(m_paging);
        const qsizetype counted = qsizetype(m_paging.width()) * m_paging.height() * 4;
        lock.unlock();
        void* memory = AllocateLarge(bytes);
        if (memory)
            pageInParts(static_cast<char*>(memory), bytes, m_cutShort);
        // Memory a command is waiting for (cut short) goes to it as it is: the
        // command is about to write it all, and marking it first made the first
        // command after Open slower.
        if (memory && !m_cutShort)
            giveBackWhenShort(memory, bytes);
        lock.lock();
        if (m_cutShort && !m_stopping) {
            m_handed = memory; // to Take, which waits for it
        } else if (memory && (m_stopping || !keepLocked(memory, bytes, counted))) {
            std::free(memory);
        } else if (memory && wantsMore(bytes, counted)) {
            m_wanted = m_paging; // the next one, still paging in
            continue;
        }
        m_pagingIn = false;
        m_answered.notify_all();
    }
}
