#pragma once
// Memory for large pictures kept aside: what the history let go, and what is
// made ready for the next command's pictures.

#include <QSize>
#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// The pixels of large pictures let go, kept for the next picture of the same
// size: a command writing its new picture into memory already paged in pays no
// page faults. The memory it makes ready the system may take back whenever it
// runs short (MADV_FREE). It keeps them within a room of bytes that its owner sets (a
// picture's history, inside its own budget) and frees them when it goes; any
// thread may let go of a picture that came from it. Asked to, it also pages in
// memory for a picture ahead of need, on threads of its own that run only
// while a CPU has nothing else to do.
class SpareMemory
{
public:
    SpareMemory() = default;
    SpareMemory(const SpareMemory&) = delete;
    SpareMemory& operator=(const SpareMemory&) = delete;
    // Stops the paging in, and frees what it keeps.
    ~SpareMemory();

    // Keeps no more than room bytes from now on, letting the oldest go first;
    // what it lets go is freed on its own thread, where it has one, so that
    // the caller does not wait for the system to take the pages back.
    void setRoom(qsizetype room);
    // Frees at once everything it keeps or is about to free.
    void FreeAll();
    // What it keeps, counted as the pictures' sizeInBytes.
    qsizetype bytes() const;

    // Memory of exactly that many bytes, or null where none is kept or being
    // paged in.
    void* Take(size_t bytes);
    // Keeps the memory when it fits in the room, counting it as counted bytes;
    // frees it otherwise, on its own thread where it has one.
    void Keep(void* memory, size_t bytes, qsizetype counted);

    // Makes memory for large pictures of that size ready, paged in, up to
    // ReadyPictures of them kept and as the room allows; it returns at once.
    void KeepReady(QSize size);
    // A command makes one new picture, its result.
    static constexpr int ReadyPictures = 1;
    // Returns once the memory asked for by KeepReady is kept or given up, and
    // what was let go is freed.
    void WaitReady();

private:
    struct Kept {
        void* memory;
        size_t bytes;
        qsizetype counted;
    };
    bool keepLocked(void* memory, size_t bytes, qsizetype counted);
    void freeLocked(void* memory);
    // Whether one more of that size may be made ready.
    bool wantsMore(size_t bytes, qsizetype counted) const;
    bool startPager(); // false where no thread could be had
    void pageIn(); // the thread that makes memory ready and frees what was let go

    mutable std::mutex m_lock;
    std::vector<Kept> m_kept; // oldest first
    qsizetype m_counted = 0;
    qsizetype m_room = 0;

    std::condition_variable m_asked;
    std::condition_variable m_answered;
    QSize m_wanted; // what KeepReady asked for and pageIn has not yet taken up
    QSize m_paging; // what pageIn pages in, while m_pagingIn
    bool m_pagingIn = false;
    std::atomic<bool> m_cutShort = false; // the paging is to stop at once
    void* m_handed = nullptr;              // what it had paged in when cut short
    std::vector<void*> m_freeing;          // let go, for pageIn to free
    bool m_freeingOne = false;             // pageIn is freeing one of them
    bool m_stopping = false;
    std::thread m_pager; // started by the first KeepReady
};
