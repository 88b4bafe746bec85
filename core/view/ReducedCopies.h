#pragma once
// Copies of a picture at a half, a quarter, ... down to 1/32 of its size, each
// pixel the mean of the 2 x 2 pixels of the copy above it, for views that show
// a large picture small. They are made when a view first asks for one and are
// told every change; each is brought up to date, in the changed area only,
// when it is next asked for.

#include <QImage>
#include <QRect>
#include <vector>

class BandPool;

class ReducedCopies
{
public:
    static constexpr int Deepest = 5;

    // The copy at 1 / 2^level (1 to Deepest) of picture, up to date; null when
    // its memory cannot be had.
    const QImage* At(BandPool& pool, const QImage& picture, int level);

    // The picture's pixels in area (picture pixels) have changed.
    void Changed(const QRect& area) { m_changed |= area; }

    // The pixels of the copy at 1 / 2^level that picture pixels in area fall in.
    static QRect CopyArea(const QRect& area, int level);

private:
    QSize m_size;               // of the picture the copies were made from
    std::vector<QImage> m_copies; // [0] is the half
    std::vector<QRect> m_stale; // per copy, in picture pixels
    QRect m_changed;            // not yet handed to m_stale
};
