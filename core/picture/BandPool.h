#pragma once
// Worker threads, and the splitter that cuts the rows of a large picture into
// bands for them. There is no pool of the program's: whoever runs commands
// owns one (the main window, a batch run, each test) and hands it to the work.
// Work given to InBands must write disjoint pixels from band to band and read
// nothing another band writes.

#include <QtGlobal>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// Below this many pixels the work takes one band on the calling thread: waking
// the helpers and waiting for them would cost more than it saves.
constexpr qsizetype PixelsPerBand = qsizetype(1) << 16;

class BandPool
{
public:
    // threads: how many work on a batch, the caller included, so threads - 1
    // helpers are started here; those that cannot be had are done without.
    // bandsEach > 0 cuts every piece of work into exactly that many bands
    // (fewer only where there are fewer rows), whatever its size, so that tests
    // can run any work as one band, two or many.
    explicit BandPool(int threads, int bandsEach = 0);
    // Waits for the helpers to finish the batch they are on.
    ~BandPool();
    BandPool(const BandPool&) = delete;
    BandPool& operator=(const BandPool&) = delete;

    // The threads that work on a batch: the helpers and the caller.
    int threads() const { return int(m_helpers.size()) + 1; }

    // How many bands InBands makes of rows of pixelsPerRow pixels.
    int bands(int rows, qsizetype pixelsPerRow) const;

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

    void runErased(int count, const void* band, void (*call)(const void*, int));
    // These three run with m_mutex held.
    int take(Batch& batch);
    void finished(Batch& batch, std::exception_ptr error);
    void work(Batch& batch, std::unique_lock<std::mutex>& lock);
    void help();

    const int m_bandsEach;
    std::mutex m_mutex;
    std::condition_variable m_queued;
    std::deque<Batch*> m_queue; // batches with bands left to start
    bool m_stopping = false;
    std::vector<std::thread> m_helpers;
};

// band(top, bottom) covers rows top to bottom - 1; the bands together cover
// 0 to rows - 1 once. Exceptions come back as BandPool::run says.
template <class Band> void InBands(BandPool& pool, int rows, qsizetype pixelsPerRow, const Band& band)
{
    if (rows <= 0)
        return;
    const int bands = pool.bands(rows, pixelsPerRow);
    if (bands == 1) {
        band(0, rows);
        return;
    }
    auto edge = [&](int i) { return int(qsizetype(rows) * i / bands); };
    pool.run(bands, [&](int i) { band(edge(i), edge(i + 1)); });
}
