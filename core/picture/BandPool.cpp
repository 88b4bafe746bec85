#include "core/picture/BandPool.h"

#include "core/picture/PixelsFollower.h"

#include <QImage>
#include <algorithm>
#include <system_error>

struct BandPool::Batch {
    const void* band;
    void (*call)(const void*, int);
    int count;
    int next;       // the first band not yet started
    int unfinished; // bands not yet finished, started or not
    std::exception_ptr error;
    std::condition_variable done;
};

BandPool::BandPool(int threads, int bandsEach) : m_bandsEach(bandsEach)
{
    const int helpers = std::max(0, threads - 1);
    m_helpers.reserve(helpers);
    for (int i = 0; i < helpers; ++i) {
        try {
            m_helpers.emplace_back(&BandPool::help, this);
        } catch (const std::system_error&) {
            break; // the threads that did start, and the caller, do all bands
        }
    }
}

BandPool::~BandPool()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_queued.notify_all();
    for (std::thread& t : m_helpers)
        t.join();
}

int BandPool::take(Batch& batch)
{
    const int i = batch.next++;
    if (batch.next == batch.count)
        m_queue.erase(std::find(m_queue.begin(), m_queue.end(), &batch));
    return i;
}

void BandPool::finished(Batch& batch, std::exception_ptr error)
{
    if (error && !batch.error)
        batch.error = std::move(error);
    // The caller cannot leave before this thread lets go of the mutex, so the
    // batch, which lives on the caller's stack, outlives the notice.
    if (--batch.unfinished == 0)
        batch.done.notify_one();
}

void BandPool::work(Batch& batch, std::unique_lock<std::mutex>& lock)
{
    const int i = take(batch);
    lock.unlock();
    std::exception_ptr error;
    try {
        batch.call(batch.band, i);
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    finished(batch, std::move(error));
}

void BandPool::help()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_queued.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return;
        work(*m_queue.front(), lock);
    }
}

void BandPool::runErased(int count, const void* band, void (*call)(const void*, int))
{
    Batch batch{band, call, count, 0, count, nullptr, {}};
    std::unique_lock lock(m_mutex);
    m_queue.push_back(&batch);
    for (int i = 1; i < std::min(count, threads()); ++i)
        m_queued.notify_one();
    // The caller takes bands of its own batch too, so a batch finishes even
    // when every helper is busy with another caller's.
    while (batch.next < batch.count)
        work(batch, lock);
    batch.done.wait(lock, [&] { return batch.unfinished == 0; });
    lock.unlock();
    if (batch.error)
        std::rethrow_exception(batch.error);
}

int BandPool::bands(int rows, qsizetype pixelsPerRow) const
{
    if (m_bandsEach > 0)
        return std::min(m_bandsEach, rows);
    const qsizetype byWork = qsizetype(rows) * pixelsPerRow / PixelsPerBand;
    if (byWork < 2)
        return 1;
    return int(std::min<qsizetype>({byWork, threads(), rows}));
}

FollowRows::FollowRows(BandPool& pool, PixelsFollower* follower, const QImage& pixels, bool inPlace) : m_pool(pool)
{
    if (follower && follower->Begin(pixels, inPlace)) {
        pool.m_followedBits = pixels.constBits();
        pool.m_follower = follower;
    }
}

FollowRows::~FollowRows()
{
    m_pool.m_followedBits = nullptr;
    m_pool.m_follower = nullptr;
}

void RowsWritten(BandPool& pool, const uchar* bits, int top, int bottom)
{
    if (pool.m_follower && bits == pool.m_followedBits)
        pool.m_follower->Written(top, bottom);
}

bool RowsFollowed(const BandPool& pool, const uchar* bits)
{
    return pool.m_follower && bits == pool.m_followedBits;
}

void FollowAllRows(BandPool& pool, PixelsFollower* follower, const QImage& pixels, bool inPlace)
{
    if (!follower)
        return;
    {
        const FollowRows follow(pool, follower, pixels, inPlace);
        const uchar* const bits = pixels.constBits();
        InBands(pool, pixels.height(), pixels.width(),
                [&](int top, int bottom) { WriteRows(pool, bits, top, bottom, [](int) {}); });
    }
    if (inPlace)
        follower->Rewritten(pixels);
}
