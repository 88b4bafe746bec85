#pragma once
// Copies of a picture at a half, a quarter, ... down to 1/32 of its size, each
// pixel the mean of the 2 x 2 pixels of the copy above it, for views that show
// a large picture small. They are made when a view first asks for one and are
// told every change; each is brought up to date when it is next asked for,
// in the changed area only and there only where the view needs it: after a
// command on the whole of a huge picture, only what shows is worked out.

#include <QImage>
#include <QRect>
#include <QRegion>
#include <vector>

class BandPool;

class ReducedCopies
{
public:
    static constexpr int Deepest = 5;

    // The copy at 1 / 2^level (1 to Deepest) of picture, up to date in the
    // pixels that picture pixels in need fall in, and so are the copies above
    // it; null when its memory cannot be had.
    const QImage* At(BandPool& pool, const QImage& picture, int level, const QRect& need);

    // The picture's pixels in area (picture pixels) have changed.
    void Changed(const QRect& area) { m_changed |= area; }

    // The pixels of the copy at 1 / 2^level that picture pixels in area fall in.
    static QRect CopyArea(const QRect& area, int level);
    // The picture pixels that fall in the copy's pixels in copyArea.
    static QRect PictureArea(const QRect& copyArea, int level);

private:
    QSize m_size;                 // of the picture the copies were made from
    std::vector<QImage> m_copies; // [0] is the half
    std::vector<QRegion> m_stale; // per copy, in picture pixels
    QRect m_changed;              // not yet handed to m_stale
};
