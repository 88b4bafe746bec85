#pragma once
// Worker threads, and the splitter that cuts the rows of a large picture into
// bands for them. There is no pool of the program's: whoever runs commands
// owns one (the main window, a batch run, each test) and hands it to the work.
// Work given to InBands must write disjoint pixels from band to band and read
// nothing another band writes.

#include <QtGlobal>
#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// Below this many pixels the work takes one band on the calling thread: waking
// the helpers and waiting for them would cost more than it saves.
constexpr qsizetype PixelsPerBand = qsizetype(1) << 16;

class PixelsFollower;
class QImage;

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
    friend class FollowRows;
    friend void RowsWritten(BandPool& pool, const uchar* bits, int top, int bottom);
    friend bool RowsFollowed(const BandPool& pool, const uchar* bits);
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
    // The pixels a pass on this pool writes that something follows, while FollowRows lasts.
    const uchar* m_followedBits = nullptr;
    PixelsFollower* m_follower = nullptr;
};

// While it lasts, a pass on the pool that writes every row of pixels tells
// follower the rows as they are done (RowsWritten), where follower can follow
// them; with no follower, nothing.
class FollowRows
{
public:
    FollowRows(BandPool& pool, PixelsFollower* follower, const QImage& pixels, bool inPlace);
    ~FollowRows();
    FollowRows(const FollowRows&) = delete;
    FollowRows& operator=(const FollowRows&) = delete;

private:
    BandPool& m_pool;
};

// A pass that writes the rows of a band one after another tells whatever
// follows those pixels every FollowedChunk rows, while they are in the cache.
constexpr int FollowedChunk = 32;
// Rows top to bottom - 1 of the pixels at bits are final.
void RowsWritten(BandPool& pool, const uchar* bits, int top, int bottom);
// Whether RowsWritten of the pixels at bits tells a follower, which reads them.
bool RowsFollowed(const BandPool& pool, const uchar* bits);
// Where pixels came whole from elsewhere (a file read, the clipboard): follower
// is told all their rows in one pass, band by band, as a pass writing them would:
// of the picture's own pixels where inPlace (then told Rewritten), or else of
// pixels the picture is about to take (its taking them hands the state over).
void FollowAllRows(BandPool& pool, PixelsFollower* follower, const QImage& pixels, bool inPlace = true);
// Writes rows top to bottom - 1 of the pixels at bits one by one with write(y),
// telling RowsWritten after each chunk.
template <class Write> void WriteRows(BandPool& pool, const uchar* bits, int top, int bottom, const Write& write)
{
    for (int y = top; y < bottom;) {
        const int start = y, end = std::min(bottom, (y / FollowedChunk + 1) * FollowedChunk);
        for (; y < end; ++y)
            write(y);
        RowsWritten(pool, bits, start, end);
    }
}

// A band of rows top to bottom - 1 written a piece at a time from one end
// (from the bottom up, as a bitmap file holds them, or from the top down):
// Done tells RowsWritten of the rows written so far, in chunks whose edges
// are multiples of FollowedChunk but at the band's own, as WriteRows does.
class RowsDone
{
public:
    RowsDone(BandPool& pool, const uchar* bits, int top, int bottom, bool upwards)
        : m_pool(pool), m_bits(bits), m_top(top), m_bottom(bottom), m_upwards(upwards),
          m_told(upwards ? bottom : top)
    {
    }
    // Rows edge to bottom - 1 are written (upwards), or top to edge - 1.
    void Done(int edge)
    {
        if (m_upwards) {
            const int from = edge == m_top ? edge : (edge + FollowedChunk - 1) / FollowedChunk * FollowedChunk;
            if (from < m_told)
                RowsWritten(m_pool, m_bits, from, std::exchange(m_told, from));
        } else {
            const int to = edge == m_bottom ? edge : edge / FollowedChunk * FollowedChunk;
            if (to > m_told)
                RowsWritten(m_pool, m_bits, std::exchange(m_told, to), to);
        }
    }

private:
    BandPool& m_pool;
    const uchar* m_bits;
    const int m_top, m_bottom;
    const bool m_upwards;
    int m_told; // the edge of the rows told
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
