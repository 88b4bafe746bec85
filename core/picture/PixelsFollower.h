#pragma once
// What keeps in step with a picture's pixels beside the picture itself: the
// view's reduced copies. It holds a state for the pixels the picture has now.
// A state set aside goes with its pixels into the history and comes back with
// them, so that Undo and Redo find it as up to date as the pixels. A pass that
// writes every row of a picture tells it the rows as each band's thread
// finishes them (FollowRows), so that it works them out while they are in the
// cache instead of reading the whole picture again later.

#include <QImage>
#include <QRect>
#include <memory>

// A follower's state of some pixels, kept with them in the history.
class FollowedState
{
public:
    virtual ~FollowedState() = default;
    virtual qsizetype bytes() const = 0;
};

class PixelsFollower
{
public:
    virtual ~PixelsFollower() = default;

    // The picture's pixels in area changed in place.
    virtual void Changed(const QRect& area) = 0;

    // A pass is about to write every row of pixels, which the picture is to
    // take, or which are the picture's own where inPlace. False where it
    // cannot follow (no memory): then it is not told the rows.
    virtual bool Begin(const QImage& pixels, bool inPlace) = 0;
    // Rows top to bottom - 1 of the pixels Begin named are final. On any of
    // the pass's threads, for rows no other call names.
    virtual void Written(int top, int bottom) = 0;

    // The picture's own pixels, now pixels, have been rewritten in place.
    virtual void Rewritten(const QImage& pixels) = 0;
    // The picture has taken pixels in place of its own: gives the state of
    // the pixels it had, to keep with them.
    virtual std::shared_ptr<FollowedState> Replaced(const QImage& pixels) = 0;
    // The picture has traded its pixels, now pixels, for pixels kept with
    // kept (null where none was): gives the state of those it had.
    virtual std::shared_ptr<FollowedState> Traded(const QImage& pixels, std::shared_ptr<FollowedState> kept) = 0;
};
