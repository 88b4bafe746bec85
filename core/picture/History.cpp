#include "core/picture/History.h"

#include "core/picture/Memory.h"

#include <algorithm>
#include <unistd.h>

qsizetype HistoryStep::bytes() const
{
    qsizetype n = whole.sizeInBytes();
    for (const Piece& p : pieces)
        n += p.pixels.sizeInBytes();
    return n;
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

void History::budgetChanged()
{
    m_spares->setRoom(m_budget - m_bytes);
}

void History::Clear()
{
    // The room is made before the steps' pictures are let go, so that they can be kept.
    const auto undo = std::move(m_undo);
    const auto redo = std::move(m_redo);
    m_undo.clear();
    m_redo.clear();
    m_bytes = 0;
    budgetChanged();
}

void History::dropOldest()
{
    HistoryStep oldest = std::move(m_undo.front());
    m_undo.pop_front();
    m_bytes -= oldest.bytes();
    budgetChanged();
}

void History::Add(HistoryStep step)
{
    const auto redo = std::move(m_redo);
    m_redo.clear();
    for (const HistoryStep& s : redo)
        m_bytes -= s.bytes();
    budgetChanged();
    const qsizetype size = step.bytes();
    if (size > m_budget) {
        Clear();
        return;
    }
    // A whole picture leaves room beside it for one spare picture of its size:
    // the next command's new picture then takes the memory of the step dropped
    // for it, instead of fresh pages.
    const qsizetype whole = step.whole.sizeInBytes();
    const qsizetype spare = whole >= LargePictureBytes ? whole : 0;
    m_undo.push_back(std::move(step));
    m_bytes += size;
    while (m_undo.size() > 1 && m_bytes + spare > m_budget)
        dropOldest();
    budgetChanged();
}

// Swaps the step's pixels with the image's, so that the step then holds what
// the image held: the way back becomes the way forward.
static void trade(HistoryStep& step, QImage& image)
{
    if (step.again) {
        step.again(image);
        return;
    }
    if (!step.whole.isNull()) {
        std::swap(step.whole, image);
        return;
    }
    uchar* const bits = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    for (HistoryStep::Piece& p : step.pieces) {
        for (int y = 0; y < p.area.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(bits + (p.area.top() + y) * bytesPerLine);
            QRgb* kept = reinterpret_cast<QRgb*>(p.pixels.scanLine(y));
            std::swap_ranges(kept, kept + p.area.width(), row + p.area.left());
        }
    }
}

bool History::travel(std::deque<HistoryStep>& from, std::deque<HistoryStep>& to, QImage& image)
{
    if (from.empty())
        return false;
    HistoryStep step = std::move(from.back());
    from.pop_back();
    trade(step, image);
    to.push_back(std::move(step));
    return true;
}

bool History::Undo(QImage& image)
{
    return travel(m_undo, m_redo, image);
}

bool History::Redo(QImage& image)
{
    return travel(m_redo, m_undo, image);
}
