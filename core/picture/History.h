#pragma once
// The steps a picture goes back and forth through, each named after what the
// user did. A step keeps only what its action changed: the whole picture as it
// was, or the old pixels of the areas it drew on; an action that is its own
// inverse keeps nothing and is applied again. Undo and Redo trade a step's
// pixels with the picture's own, so the same step serves both ways. The newest
// step is always kept, whatever its size; the budget of bytes governs the
// steps before it, and also holds the spare memory of pictures let go and the
// memory kept ready for the next picture. Undo never reaches back past a
// change it cannot take back.

#include <QImage>
#include <QRect>
#include <QString>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

class BandPool;
class FollowedState;
class PixelsFollower;
class SpareMemory;

// An action that is its own inverse: it writes every pixel of to from from's,
// to being from itself where it runs in place. It obtains no memory and
// cannot fail.
using OwnInverse = std::function<void(const QImage& from, QImage& to)>;

struct HistoryStep {
    struct Piece {
        QRect area;    // in pixels
        QImage pixels; // the area's pixels, Format_RGB32
    };
    QString name;  // a menu caption, a tool's name, "Open", ...
    QImage whole;  // the whole picture, when the action replaced it
    std::vector<Piece> pieces;
    // An action that is its own inverse, to apply again either way.
    OwnInverse again;
    // What follows the whole picture's pixels (the view's reduced copies) as it was of them.
    std::shared_ptr<FollowedState> follows;

    qsizetype bytes() const;
};

class History
{
public:
    explicit History(qsizetype budgetBytes);

    // 512 MiB, or a quarter of the physical memory if that is less.
    static qsizetype DefaultBudget();

    qsizetype budget() const { return m_budget; }
    // What the steps keep. With spares()->bytes() it stays within the budget,
    // but for the newest step, kept whatever its size, and the memory of one
    // picture, which may always be kept less what the steps' whole pictures hold.
    qsizetype bytes() const { return m_bytes; }
    bool canUndo() const { return !m_undo.empty(); }
    bool canRedo() const { return !m_redo.empty(); }
    // The names of the steps Undo and Redo would take; empty where there is none.
    QString undoName() const;
    QString redoName() const;

    // A new action: the steps that could have been redone are dropped, and the
    // oldest beyond the budget.
    void Add(HistoryStep step);
    void Clear();
    // Before an action that replaces a picture of that many bytes: drops now
    // what adding its step will drop, so that their memory, spare, can serve
    // the new picture.
    void MakeRoom(qsizetype pictureBytes);
    // When memory runs out: frees what it holds, a part at a time, and says
    // which part: first the spare memory, then every step.
    enum class LetGoOf { Nothing, Spares, Steps };
    LetGoOf LetGo();
    // The picture is now of this size: memory for more of it is kept ready,
    // where the room allows, for the next command's new pictures.
    void KeepReady(QSize picture);

    // Trade the newest step with image; false when there is nothing to trade.
    // image must own its pixels. follower, where there is one, is told. Where
    // applied holds what the step makes of image, made beforehand into a new
    // picture (see Traded), image becomes that instead, and need not own its
    // pixels.
    bool Undo(QImage& image, PixelsFollower* follower, QImage applied = {});
    bool Redo(QImage& image, PixelsFollower* follower, QImage applied = {});
    // The step Undo (or Redo) would take next; null where there is none.
    HistoryStep* next(bool redo);
    // What the trade of a step that is applied again or kept in pieces makes
    // of image, written into to, a new picture of its size, on the pool's
    // threads while nothing else changes image or the step: applied again,
    // or image's rows with the step's pieces swapped in, the pieces taking
    // image's pixels there, as the trade leaves them. Rows are told as written
    // (RowsWritten). Then Undo or Redo with to as applied.
    static void Traded(BandPool& pool, HistoryStep& step, const QImage& image, QImage& to);

    // Where the picture's new images come from (NewImage) and the pictures the
    // history lets go return to, within what the budget leaves.
    const std::shared_ptr<SpareMemory>& spares() const { return m_spares; }

private:
    // Each step let go gives its pictures back to the spare memory, room permitting.
    void dropOldest();
    void dropRedo();
    // Drops the oldest steps, keeping at least keep of them, until extra bytes
    // more fit the budget beside them.
    void dropOldestBeyond(qsizetype extra, size_t keep);
    // The spare memory may fill what the steps leave of the budget, or one
    // picture less the steps' whole pictures where that is more: the next
    // command's picture takes either memory ready or that of a step it drops.
    void budgetChanged();
    // Trades the newest step of from with image, and it becomes the newest of to.
    bool travel(std::deque<HistoryStep>& from, std::deque<HistoryStep>& to, QImage& image, PixelsFollower* follower,
                QImage applied);
    // Counts the step's bytes in (sign 1) or out (-1).
    void count(const HistoryStep& step, int sign);

    qsizetype m_budget;
    qsizetype m_bytes = 0;
    qsizetype m_wholes = 0; // of the steps' whole pictures, those large enough to be kept as spare
    qsizetype m_pictureBytes = 0;
    std::deque<HistoryStep> m_undo; // oldest first
    std::deque<HistoryStep> m_redo; // the last undone last
    std::shared_ptr<SpareMemory> m_spares;
};
