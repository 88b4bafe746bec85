#pragma once
// The program's worker threads, started once, and the splitter that cuts the
// rows of a large picture into bands for them. Work given to InBands must
// write disjoint pixels from band to band and read nothing another band writes.

#include <QtGlobal>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The CPUs this process may run on: its affinity mask, lowered to what a CPU
// quota of its control group allows where one is set.
int UsableCpus();

// The CPUs a control group's quota allows, from the texts of cpu.max ("max" or
// a number, then the period) or of cpu.cfs_quota_us and cpu.cfs_period_us
// ("-1" for none); 0 when there is no limit.
int CpusOfQuota(const std::string& quota, const std::string& period);

class BandPool
{
public:
    // The one pool, started on first use with a thread for each usable CPU but
    // the caller's own.
    static BandPool& shared();

    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    // The threads that work on a batch: the helpers and the caller.
    int threads() const { return int(m_helpers.size()) + 1; }

    // Runs band(i) for every i in 0 .. count - 1, the caller taking bands too,
    // and returns when all have finished. If bands throw, the first exception
    // is rethrown here, once, after the last band has finished. Any thread may
    // call this, several at once.
    template <class Band> void run(int count, const Band& band)
    {
        runErased(count, &band, [](const void* b, int i) { (*static_cast<const Band*>(b))(i); });
    }

private:
    struct Batch;

    BandPool();
    ~BandPool();
    void runErased(int count, const void* band, void (*call)(const void*, int));
    // These three run with m_mutex held.
    int take(Batch& batch);
    void finished(Batch& batch, std::exception_ptr error);
    void work(Batch& batch, std::unique_lock<std::mutex>& lock);
    void help();

    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::deque<Batch*> m_queue; // batches with bands left to start
    bool m_stopping = false;
    std::vector<std::thread> m_helpers;
};

// Below this many pixels the work takes one band on the calling thread: waking
// the helpers and waiting for them would cost more than it saves.
constexpr qsizetype PixelsPerBand = qsizetype(1) << 16;

// While one lives, InBands on this thread cuts every piece of work into exactly
// this many bands (fewer only where there are fewer rows), whatever its size,
// so that tests can run any work as one band, two or many.
class ScopedBandCount
{
public:
    explicit ScopedBandCount(int bands);
    ~ScopedBandCount();
    ScopedBandCount(const ScopedBandCount&) = delete;
    ScopedBandCount& operator=(const ScopedBandCount&) = delete;

private:
    int m_outer;
};

// How many bands InBands makes of rows of pixelsPerRow pixels.
int BandCount(int rows, qsizetype pixelsPerRow);

// band(top, bottom) covers rows top to bottom - 1; the bands together cover
// 0 to rows - 1 once. Exceptions come back as BandPool::run says.
template <class Band> void InBands(int rows, qsizetype pixelsPerRow, const Band& band)
{
    if (rows <= 0)
        return;
    const int bands = BandCount(rows, pixelsPerRow);
    if (bands == 1) {
        band(0, rows);
        return;
    }
    auto edge = [&](int i) { return int(qsizetype(rows) * i / bands); };
    BandPool::shared().run(bands, [&](int i) { band(edge(i), edge(i + 1)); });
}
