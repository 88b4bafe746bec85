#pragma once
// The picture the program works on: a backing image in Format_RGB32 addressed
// in twips, 15 to the pixel, with the drawing calls of the program's picture
// boxes. It knows no window; whoever shows it asks to be told which area
// changed. Commands that rewrite it as a whole change it through Edit, which
// obtains every buffer before a pixel changes and keeps the history.

#include "core/picture/ColorValue.h"
#include "core/picture/History.h"
#include "core/picture/PixelsFollower.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class BandPool;

// What an edit says: nothing when it took place, otherwise why the picture is unchanged.
struct [[nodiscard]] EditResult {
    QString error;
    // Either way, where memory ran out and the history let go of its steps to
    // have it: that Undo can no longer reach them.
    QString note;
    explicit operator bool() const { return error.isEmpty(); }
};

class Picture
{
public:
    enum class LineStyle { Plain, Box, FilledBox };

    Picture(int widthPx, int heightPx, ColorValue backColor = RGB(255, 255, 255));
    // Takes the picture's pixels, converted to Format_RGB32.
    explicit Picture(const QImage& image, ColorValue backColor = RGB(255, 255, 255));
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    ColorValue Point(float x, float y) const;
    void PSet(float x, float y, ColorValue color);
    // Box corners in either order; afterwards the pen is at (x2, y2).
    void Line(float x1, float y1, float x2, float y2, ColorValue color,
              LineStyle style = LineStyle::Plain);
    // A 1-pixel outline; a radius under one pixel sets the centre pixel.
    void Circle(float x, float y, float radius, ColorValue color);

    float CurrentX() const { return m_currentX; }
    float CurrentY() const { return m_currentY; }
    void setCurrentX(float x) { m_currentX = x; }
    void setCurrentY(float y) { m_currentY = y; }

    // Size in twips.
    float Width() const { return float(m_image.width() * 15); }
    float Height() const { return float(m_image.height() * 15); }
    QSize size() const { return m_image.size(); }

    ColorValue BackColor() const { return m_backColor; }
    // Paints the whole picture in the colour, which new area takes from now on.
    void setBackColor(ColorValue color);

    const QImage& Image() const { return m_image; }

    // A drawing call that writes straight into the rows: work changes pixels
    // inside area only.
    template <class Work> void Draw(const QRect& area, Work&& work)
    {
        if (!touch(area))
            return;
        if (m_writing)
            m_writing(area & m_image.rect());
        work(m_image);
        if (m_follower)
            m_follower->Changed(area & m_image.rect());
        changed(area);
    }

    // The one way a command changes the picture as a whole; name is the step's
    // in the history. remake gets the picture as it is and gives what it
    // becomes, of any size, in buffers it obtained itself (NewImage); the result
    // replaces the picture in one step. A change confined to area is made in
    // place instead: its old pixels are kept first, then rewrite changes pixels
    // inside area only. Either way, when memory runs out the history lets go of
    // its steps and the edit is tried once more; when memory cannot be had even
    // so, the picture stays exactly as it was and the result says what could
    // not be had.
    EditResult Edit(const QString& name, const std::function<QImage(const QImage& before)>& remake);
    EditResult Edit(const QString& name, const QRect& area,
                    const std::function<void(QImage& image)>& rewrite);
    // A change that is its own inverse: apply rewrites the picture in place,
    // obtaining nothing, and applied again gives it back. Its step keeps no
    // pixels: Undo and Redo apply it again, so what it uses must outlive the
    // history.
    EditResult EditOwnInverse(const QString& name, OwnInverse apply);
    // A change of the whole picture made in place, for a picture that keeps no
    // history: rewrite obtains nothing and cannot fail.
    EditResult EditInPlace(const std::function<void(QImage& image)>& rewrite);

    // Edit in parts, for a caller that works the new pixels out on another
    // thread while the picture is shown: PrepareEdit here; then the remake,
    // of Image() as it was into buffers of its own, on any thread while
    // nothing changes the picture; then FinishEdit back here with what it
    // gave. The result is put in as Edit puts it; where it is null (memory ran
    // out), Edit runs here after all, the history letting go of its steps.
    void PrepareEdit();
    EditResult FinishEdit(const QString& name, QImage result,
                          const std::function<QImage(const QImage& before)>& remake);
    // EditOwnInverse in parts likewise: PrepareInPlace hands out the pixels to
    // rewrite, the picture's own, or says why there are none; apply runs on
    // them on any thread while nothing else reads or writes them; then
    // FinishInPlace back here keeps the step, which applies again.
    EditResult PrepareInPlace(QImage** pixels);
    void FinishInPlace(const QString& name, OwnInverse again);
    // Or, for a caller that shows the picture meanwhile, EndStroke here; then
    // apply from Image() into a new image of its size (NewImage) on any thread
    // while nothing changes the picture; then FinishOwnInverse back here with
    // what it made: the picture takes it, and its step is EditOwnInverse's.
    // Where result is null (memory ran out), apply runs here in place after all.
    EditResult FinishOwnInverse(const QString& name, QImage result, OwnInverse apply);

    // A new image for what the picture becomes, in memory of a picture its
    // history let go where there is some of that size (see NewImage).
    QImage NewImage(QSize size) const;

    // The picture at a new size in pixels, keeping the pixels that fit, new
    // area in BackColor.
    EditResult Resize(const QString& name, QSize sizePx);
    // The pixels Resize makes of before, in a new image; any thread may ask.
    QImage Resized(const QImage& before, QSize sizePx) const;
    // The picture becomes a copy of image, at image's size.
    EditResult Replace(const QString& name, const QImage& image);

    // From now on every change is a step that Undo takes back: the newest
    // always, where its memory can be had, and those before it within a budget.
    void KeepHistory(qsizetype budgetBytes);
    const History* history() const { return m_history.get(); }
    // What the drawing calls change from now on is a step of this name (a
    // tool's), until EndStroke; a stroke not begun so is called "Drawing".
    void BeginStroke(const QString& name);
    // What the drawing calls changed since the last step becomes one step: a
    // press-drag-release of a tool. Says, where memory ran out, what the
    // history could not keep; empty otherwise.
    QString EndStroke();
    // False when there is nothing to undo or redo.
    bool Undo() { return Undo(QImage()); }
    bool Redo() { return Redo(QImage()); }
    // Undo and Redo in parts, for a caller that shows the picture while a step
    // applied again (see EditOwnInverse), or kept in pieces of piecesFrom
    // pixels or more, is worked out on another thread: TravelWork (EndStroke
    // first) gives that work, which makes of the picture as it is a new image,
    // and the follower's copies of its own as FollowRows says, on any thread
    // while nothing changes the picture; null where the step is traded here at
    // once (a whole picture, a swap), or there is none. Undo (Redo) with what
    // it made then puts that in; where it made nothing (memory ran out), the
    // step is traded in place here after all.
    std::function<QImage()> TravelWork(bool redo, BandPool& pool, qint64 piecesFrom);
    bool Undo(QImage applied);
    bool Redo(QImage applied);

    // What follows the picture's pixels (the view's reduced copies): told of
    // every change, and handed the pixels whole-picture passes write (see
    // FollowRows); it must outlive the picture's use of it.
    void setFollower(PixelsFollower* follower) { m_follower = follower; }
    PixelsFollower* follower() const { return m_follower; }

    // Told the area in pixels after every change; after a change of size, the whole picture.
    void setChangeNotice(std::function<void(const QRect&)> notice) { m_notice = std::move(notice); }
    // Told the area in pixels just before a drawing call writes inside it,
    // while its pixels are still as they were; the change notice follows.
    void setWriteNotice(std::function<void(const QRect&)> notice) { m_writing = std::move(notice); }

private:
    // Before a drawing call writes inside area: keeps the pixels it is about to
    // change for the stroke's step, and makes sure the pixels can be written.
    bool touch(const QRect& area);
    void fillPixels(QRect r, ColorValue color);
    void changed(const QRect& area);
    // Runs work, which gives false or throws where memory runs out; then lets
    // the history go, a part at a time, running work again after each. False
    // when memory cannot be had even so, with what the work named as missing
    // in missing; stepsLetGo is set when the history's steps went.
    bool withMemory(const std::function<bool()>& work, bool& stepsLetGo, QString* missing = nullptr);
    // The same for an edit: puts in result what could not be had (need, or
    // what the work named) and what the history let go.
    bool editWithMemory(EditResult& result, const QString& need, const std::function<bool()>& work);
    bool travel(bool (History::*way)(QImage&, PixelsFollower*, QImage), QImage applied);
    void replaceWith(const QString& name, QImage result);
    void keep(HistoryStep step);

    QImage m_image;
    ColorValue m_backColor;
    float m_currentX = 0;
    float m_currentY = 0;
    std::function<void(const QRect&)> m_notice;
    std::function<void(const QRect&)> m_writing;
    PixelsFollower* m_follower = nullptr;

    std::unique_ptr<History> m_history;
    // The step the drawing calls are building: the tiles they have touched, each
    // kept as it was before the first touch.
    struct Stroke {
        HistoryStep step{QStringLiteral("Drawing"), {}, {}, {}, {}}; // no memory: one begins after each stroke
        std::vector<bool> kept; // per tile
        bool open = false;
        bool abandoned = false; // its memory could not be had: not recorded
        QString note;           // what EndStroke says
    } m_stroke;
};
