#include "core/picture/History.h"

#include <algorithm>
#include <unistd.h>

qsizetype HistoryStep::bytes() const
{
    qsizetype n = whole.sizeInBytes();
    for (const Piece& p : pieces)
        n += p.pixels.sizeInBytes();
    return n;
}

qsizetype History::DefaultBudget()
{
    const qsizetype physical = qsizetype(sysconf(_SC_PHYS_PAGES)) * sysconf(_SC_PAGE_SIZE);
    const qsizetype most = qsizetype(512) << 20;
    return physical > 0 ? std::min(most, physical / 4) : most;
}

void History::Clear()
{
    m_undo.clear();
    m_redo.clear();
    m_bytes = 0;
}

void History::dropOldest()
{
    m_bytes -= m_undo.front().bytes();
    m_undo.pop_front();
}

void History::Add(HistoryStep step)
{
    for (const HistoryStep& s : m_redo)
        m_bytes -= s.bytes();
    m_redo.clear();
    const qsizetype size = step.bytes();
    if (size > m_budget) {
        Clear();
        return;
    }
    m_undo.push_back(std::move(step));
    m_bytes += size;
    while (m_bytes > m_budget)
        dropOldest();
}

// Swaps the step's pixels with the image's, so that the step then holds what
// the image held: the way back becomes the way forward.
static void trade(HistoryStep& step, QImage& image)
{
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
