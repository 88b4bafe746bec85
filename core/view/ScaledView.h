#pragma once
// A picture's view at any scale from 3 % to 3200 %, what a repaint asks for:
// the picture itself or the reduced copy the nearest size above the view is
// what its screen pixels are worked out from, each the picture pixel under it
// at 100 % and above, the mean of the area it covers below. At a scale of one
// over a power of two the copy is the view itself; a third comes from the half,
// twice as fast as from the picture. Areas of the view are in its own screen
// pixels, inside ViewSize(picture.size(), scale).

#include "core/view/ViewScale.h"

#include <QImage>
#include <QRect>

class BandPool;
class ReducedCopies;

struct ViewSource {
    int level = 0;  // of the reduced copy, 0 for the picture
    ViewScale rest; // the view's scale to it
};
ViewSource SourceOf(ViewScale scale);

// The screen pixels worked out from any of the picture pixels in area.
QRect ShownFrom(const QRect& pictureArea, ViewScale scale);
// The picture pixels that only screen pixels in view are worked out from.
QRect ShownWhollyIn(const QRect& view, ViewScale scale);

// The screen pixels of area of picture's view: an image and the part of it
// that holds them, to be drawn at area's top-left corner. That is the picture
// or its reduced copy where the view shows it pixel for pixel, otherwise
// buffer (Format_RGB32), grown where it is smaller than area, with the pixels
// in its top-left corner; no image where buffer cannot grow. Where the copy's
// memory cannot be had, each screen pixel is the picture pixel under it.
struct ScreenPixels {
    const QImage* image = nullptr;
    QRect from;
};
ScreenPixels ViewPixels(BandPool& pool, const QImage& picture, ReducedCopies& copies,
                        ViewScale scale, const QRect& area, QImage& buffer);
