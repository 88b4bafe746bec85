#include "core/picture/History.h"

#include "core/picture/BandPool.h"
#include "core/picture/Memory.h"
#include "core/picture/PixelsFollower.h"
#include "core/picture/SpareMemory.h"

#include <algorithm>
#include <unistd.h>

qsizetype HistoryStep::bytes() const
{
    qsizetype n = whole.sizeInBytes();
    for (const Piece& p : pieces)
        n += p.pixels.sizeInBytes();
    return n + (follows ? follows->bytes() : 0);
}

History::History(qsizetype budgetBytes)
    : m_budget(budgetBytes), m_spares(std::make_shared<SpareMemory>())
{
    budgetChanged();
}

qsizetype History::DefaultBudget()
{
    const qsizetype physical = qsizetype(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGE_SIZE);
    const qsizetype most = qsizetype(512) << 20;
    return physical > 0 ? std::min(most, physical / 4) : most;
}

QString History::undoName() const
{
    return m_undo.empty() ? QString() : m_undo.back().name;
}

QString History::redoName() const
{
    return m_redo.empty() ? QString() : m_redo.back().name;
}

// The whole picture of a step, where large enough for the spare memory to keep.
static qsizetype largeWhole(const HistoryStep& step)
{
    const qsizetype bytes = step.whole.sizeInBytes();
    return bytes >= LargePictureBytes ? bytes : 0;
}

void History::budgetChanged()
{
    m_spares->setRoom(std::max(m_budget - m_bytes, m_pictureBytes - m_wholes));
}

void History::count(const HistoryStep& step, int sign)
{
    m_bytes += sign * step.bytes();
    m_wholes += sign * largeWhole(step);
}

// Letting go of steps takes no memory (a deque moved from takes some), and the
// room is made before their pictures are let go, so that they can be kept.
void History::Clear()
{
    m_bytes = m_wholes = 0;
    budgetChanged();
    m_undo.clear();
    m_redo.clear();
}

History::LetGoOf History::LetGo()
{
    if (m_spares->bytes() > 0) {
        m_spares->FreeAll();
        return LetGoOf::Spares;
    }
    if (m_undo.empty() && m_redo.empty())
        return LetGoOf::Nothing;
    m_spares->setRoom(0); // so that the steps' pictures are freed, not kept
    m_undo.clear();
    m_redo.clear();
    m_bytes = m_wholes = 0;
    m_spares->FreeAll();
    budgetChanged();
    return LetGoOf::Steps;
}

void History::KeepReady(QSize picture)
{
    m_pictureBytes = qsizetype(picture.width()) * picture.height() * 4;
    budgetChanged();
    m_spares->KeepReady(picture);
}

void History::dropOldest()
{
    count(m_undo.front(), -1);
    budgetChanged();
    m_undo.pop_front();
}

void History::dropRedo()
{
    for (const HistoryStep& s : m_redo)
        count(s, -1);
    budgetChanged();
    m_redo.clear();
}

// A whole picture leaves room beside it for one spare picture of its size:
// the next command's new picture then takes the memory of the step dropped
// for it, instead of fresh pages.
static qsizetype spareBeside(qsizetype wholeBytes)
{
    return wholeBytes >= LargePictureBytes ? wholeBytes : 0;
}

void History::dropOldestBeyond(qsizetype extra, size_t keep)
{
    while (m_undo.size() > keep && m_bytes + extra > m_budget)
        dropOldest();
    budgetChanged();
}

void History::MakeRoom(qsizetype pictureBytes)
{
    dropRedo();
    dropOldestBeyond(pictureBytes + spareBeside(pictureBytes), 0);
}

void History::Add(HistoryStep step)
{
    dropRedo();
    const qsizetype spare = largeWhole(step);
    m_undo.push_back(std::move(step));
    count(m_undo.back(), +1);
    dropOldestBeyond(spare, 1);
}

// Swaps the step's pieces with the image's pixels there.
static void swapPieces(HistoryStep& step, QImage& image, PixelsFollower* follower)
{
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    for (HistoryStep::Piece& p : step.pieces) {
        for (int y = 0; y < p.area.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(bits + (p.area.top() + y) * bytesPerLine);
            QRgb* kept = reinterpret_cast<QRgb*>(p.pixels.scanLine(y));
            std::swap_ranges(kept, kept + p.area.width(), row + p.area.left());
        }
        if (follower)
            follower->Changed(p.area);
    }
}

// Swaps the step's pixels with the image's, so that the step then holds what
// the image held: the way back becomes the way forward.
static void trade(HistoryStep& step, QImage& image, PixelsFollower* follower, QImage applied)
{
    if (!applied.isNull()) { // the step was traded into it beforehand
        std::swap(image, applied);
        if (follower)
            follower->Replaced(image); // of pixels no step keeps
        return;
    }
    if (step.again) {
        step.again(image, image);
        if (follower)
            follower->Changed(image.rect());
        return;
    }
    if (!step.whole.isNull()) {
        std::swap(step.whole, image);
        if (follower)
            step.follows = follower->Traded(image, std::move(step.follows));
        return;
    }
    swapPieces(step, image, follower);
}

bool History::travel(std::deque<HistoryStep>& from, std::deque<HistoryStep>& to, QImage& image,
                     PixelsFollower* follower, QImage applied)
{
    if (from.empty())
        return false;
    // The place on the other side first: from there on nothing can fail.
    try {
        to.emplace_back();
    } catch (const std::bad_alloc&) {
        // Pieces traded into applied beforehand take back what they held.
        if (!applied.isNull() && !from.back().again)
            swapPieces(from.back(), applied, nullptr);
        throw;
    }
    HistoryStep& step = to.back();
    step = std::move(from.back());
    from.pop_back();
    // A whole step of another size (Size, Open) holds a picture of the other size afterwards.
    count(step, -1);
    trade(step, image, follower, std::move(applied));
    count(step, +1);
    budgetChanged();
    return true;
}

bool History::Undo(QImage& image, PixelsFollower* follower, QImage applied)
{
    return travel(m_undo, m_redo, image, follower, std::move(applied));
}

bool History::Redo(QImage& image, PixelsFollower* follower, QImage applied)
{
    return travel(m_redo, m_undo, image, follower, std::move(applied));
}

HistoryStep* History::next(bool redo)
{
    std::deque<HistoryStep>& steps = redo ? m_redo : m_undo;
    return steps.empty() ? nullptr : &steps.back();
}

void History::Traded(BandPool& pool, HistoryStep& step, const QImage& image, QImage& to)
{
    if (step.again) {
        step.again(image, to);
        return;
    }
    // Every image's bits here, on this thread: bits() may detach.
    uchar* const bits = to.bits();
    const qsizetype line = to.bytesPerLine();
    struct Kept {
        QRect area;
        uchar* bits;
        qsizetype line;
    };
    std::vector<Kept> pieces;
    pieces.reserve(step.pieces.size());
    for (HistoryStep::Piece& p : step.pieces)
        pieces.push_back({p.area, p.pixels.bits(), p.pixels.bytesPerLine()});
    InBands(pool, image.height(), image.width(), [&](int top, int bottom) {
        std::vector<const Kept*> band; // the pieces across the band's rows
        for (const Kept& p : pieces)
            if (p.area.top() < bottom && p.area.bottom() >= top)
                band.push_back(&p);
        WriteRows(pool, bits, top, bottom, [&](int y) {
            QRgb* row = reinterpret_cast<QRgb*>(bits + y * line);
            std::copy_n(reinterpret_cast<const QRgb*>(image.constScanLine(y)), image.width(), row);
            for (const Kept* p : band)
                if (y >= p->area.top() && y <= p->area.bottom()) {
                    QRgb* kept = reinterpret_cast<QRgb*>(p->bits + (y - p->area.top()) * p->line);
                    std::swap_ranges(kept, kept + p->area.width(), row + p->area.left());
                }
        });
    });
}
