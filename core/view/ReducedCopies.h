#pragma once
// Copies of a picture at a half, a quarter, ... down to 1/32 of its size, each
// pixel the mean of the 2 x 2 pixels of the copy above it, for views that show
// a large picture small. They follow the picture's pixels (PixelsFollower): a
// pass that writes the whole picture, such as a command, works them out band
// by band beside the pixels; Undo and Redo bring back the copies from the
// quarter down that went into the history with the pixels. Whatever else
// changed is brought up to date when a view next asks for a copy, in the
// changed area only and there only where the view needs it. A pass that
// writes a new picture works out copies of their own for it, which it takes
// with the pixels: a view goes on reading the copies it has meanwhile,
// whatever thread the pass runs on.

#include "core/picture/PixelsFollower.h"

#include <QImage>
#include <QRect>
#include <QRegion>
#include <atomic>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

class BandPool;

class ReducedCopies : public PixelsFollower
{
public:
    static constexpr int Deepest = 5;

    ReducedCopies();
    ~ReducedCopies() override;

    // The copy at 1 / 2^level (1 to Deepest) of picture, up to date in the
    // pixels that picture pixels in need fall in, and so are the copies above
    // it; null when its memory cannot be had.
    const QImage* At(BandPool& pool, const QImage& picture, int level, const QRect& need);

    // The picture's pixels in area (picture pixels) have changed.
    void Changed(const QRect& area) override { m_changed |= area; }

    // Whether passes that write the whole picture work the copies out beside
    // the pixels, as they do at first: worth it while a view shows the picture
    // smaller than it is, and otherwise a cost for nothing until it does. The
    // view may say so while a pass runs.
    void setFollowing(bool following) { m_following = following; }
    // The next pass is followed whatever setFollowing says: one over pixels a
    // picture is about to take whole (Open, Paste), whose copies a view wants.
    void FollowNextPass() { m_followNext = true; }

    bool Begin(const QImage& pixels, bool inPlace) override;
    void Written(int top, int bottom) override;
    void Rewritten(const QImage& pixels) override;
    std::shared_ptr<FollowedState> Replaced(const QImage& pixels) override;
    std::shared_ptr<FollowedState> Traded(const QImage& pixels, std::shared_ptr<FollowedState> kept) override;

    // The pixels of the copy at 1 / 2^level that picture pixels in area fall in.
    static QRect CopyArea(const QRect& area, int level);
    // The picture pixels that fall in the copy's pixels in copyArea.
    static QRect PictureArea(const QRect& copyArea, int level);

private:
    struct Deeper;
    struct Spare;

    QImage* copy(int level);
    QRegion& stale(int level);
    // The copies from the quarter down for a picture of that size, all stale: memory
    // let go by an earlier set where there is some. Null where it cannot be had.
    std::shared_ptr<Deeper> newDeeper(QSize size);
    bool makeCopies(int level); // up to level, as far as memory allows
    // The rows the pass wrote, as whole pixels of each copy; the rest stale.
    void passDone();
    void allStale();

    QSize m_size;               // of the picture the copies are of
    const uchar* m_halfOf = nullptr; // the pixels the half is of
    QImage m_half;              // level 1: the view's alone, never kept in the history
    QRegion m_halfStale;        // in picture pixels
    std::shared_ptr<Deeper> m_deeper; // levels 2 to Deepest, kept with the pixels in the history
    QRect m_changed;            // not yet handed to the stale regions
    std::shared_ptr<Spare> m_spare; // copies let go, for the next set
    QImage m_spareHalf;             // the half of pixels let go, for the next pass into a new picture
    std::atomic<bool> m_following = true;
    std::atomic<bool> m_followNext = false;

    // The pass under way: the pixels it writes and the copies it writes beside them.
    struct Pass {
        QSize size; // of the pixels
        const uchar* bits = nullptr;
        qsizetype bytesPerLine = 0;
        bool inPlace = false;
        std::shared_ptr<Deeper> deeper;
        QImage half; // into a new picture: its own half
        std::vector<uchar*> copies; // the copies' pixels, by level - 1
        std::vector<qsizetype> lines; // and their bytes per line
        std::mutex lock;
        std::vector<std::pair<int, int>> rows; // the bands told, in any order
    } m_pass;
};
