#pragma once
// The steps a picture goes back and forth through. A step keeps only what its
// action changed: the whole picture as it was, or the old pixels of the areas
// it drew on. Undo and Redo trade a step's pixels with the picture's own, so
// the same step serves both ways. The newest steps are kept within a budget of
// bytes; a step larger than the whole budget is not kept and drops the history
// before it, so that Undo never reaches back past a change it cannot take back.

#include <QImage>
#include <QRect>
#include <deque>
#include <vector>

struct HistoryStep {
    struct Piece {
        QRect area;    // in pixels
        QImage pixels; // the area's pixels, Format_RGB32
    };
    QImage whole; // the whole picture, when the action replaced it
    std::vector<Piece> pieces;

    qsizetype bytes() const;
};

class History
{
public:
    explicit History(qsizetype budgetBytes) : m_budget(budgetBytes) {}

    // 512 MiB, or a quarter of the physical memory if that is less.
    static qsizetype DefaultBudget();

    qsizetype budget() const { return m_budget; }
    qsizetype bytes() const { return m_bytes; }
    bool canUndo() const { return !m_undo.empty(); }

    // A new action: the steps that could have been redone are dropped.
    void Add(HistoryStep step);
    void Clear();

    // Trade the newest step with image; false when there is nothing to trade.
    // image must own its pixels.
    bool Undo(QImage& image);
    bool Redo(QImage& image);

private:
    void dropOldest();
    // Trades the newest step of from with image, and it becomes the newest of to.
    static bool travel(std::deque<HistoryStep>& from, std::deque<HistoryStep>& to, QImage& image);

    qsizetype m_budget;
    qsizetype m_bytes = 0;
    std::deque<HistoryStep> m_undo; // oldest first
    std::deque<HistoryStep> m_redo; // the last undone last
};
