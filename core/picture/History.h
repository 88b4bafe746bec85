#pragma once
// The steps a picture goes back and forth through, each named after what the
// user did. A step keeps only what its action changed: the whole picture as it
// was, or the old pixels of the areas it drew on; an action that is its own
// inverse keeps nothing and is applied again. Undo and Redo trade a step's
// pixels with the picture's own, so the same step serves both ways. The newest
// steps are kept within a budget of bytes, which also holds the spare memory
// of pictures let go; a step larger than the whole budget is not kept and drops
// the history before it, so that Undo never reaches back past a change it
// cannot take back.

#include <QImage>
#include <QRect>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class SpareMemory;

struct HistoryStep {
    struct Piece {
        QRect area;    // in pixels
        QImage pixels; // the area's pixels, Format_RGB32
    };
    QString name;  // a menu caption, a tool's name, "Open", ...
    QImage whole;  // the whole picture, when the action replaced it
    std::vector<Piece> pieces;
    // An action that is its own inverse, to apply again in place either way.
    // It obtains no memory and cannot fail.
    std::function<void(QImage& image)> again;

    qsizetype bytes() const;
};

class History
{
public:
    explicit History(qsizetype budgetBytes);

    // 512 MiB, or a quarter of the physical memory if that is less.
    static qsizetype DefaultBudget();

    qsizetype budget() const { return m_budget; }
    // What the steps keep; with spares()->bytes() never more than the budget.
    qsizetype bytes() const { return m_bytes; }
    bool canUndo() const { return !m_undo.empty(); }
    // The names of the steps Undo and Redo would take; empty where there is none.
    QString undoName() const;
    QString redoName() const;

    // A new action: the steps that could have been redone are dropped.
    void Add(HistoryStep step);
    void Clear();

    // Trade the newest step with image; false when there is nothing to trade.
    // image must own its pixels.
    bool Undo(QImage& image);
    bool Redo(QImage& image);

    // Where the picture's new images come from (NewImage) and the pictures the
    // history lets go return to, within what the budget leaves.
    const std::shared_ptr<SpareMemory>& spares() const { return m_spares; }

private:
    // Each step let go gives its pictures back to the spare memory, room permitting.
    void dropOldest();
    // The spare memory may fill what the steps leave of the budget.
    void budgetChanged();
    // Trades the newest step of from with image, and it becomes the newest of to.
    static bool travel(std::deque<HistoryStep>& from, std::deque<HistoryStep>& to, QImage& image);

    qsizetype m_budget;
    qsizetype m_bytes = 0;
    std::deque<HistoryStep> m_undo; // oldest first
    std::deque<HistoryStep> m_redo; // the last undone last
    std::shared_ptr<SpareMemory> m_spares;
};
