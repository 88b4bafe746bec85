#pragma once
// The screen pixels of a scaled view, worked out from the picture's rows for
// the area that shows. Both write the screen pixels of area (in the view's
// coordinates, inside ViewSize(source.size(), scale)) into the top-left
// area.size() pixels of out, a Format_RGB32 image at least that large; large
// areas are cut into bands for the band threads.

#include "core/view/ViewScale.h"

#include <QImage>

class BandPool;

// Each screen pixel is the picture pixel under it: pixels as squares at 100 %
// and above.
void NearestPixels(BandPool& pool, const QImage& source, ViewScale scale, const QRect& area,
                   QImage& out);

// Each screen pixel is the mean of the picture area it covers, rounded half
// up, for a scale below 100 % whose den is 2^20 at most (quickest up to 16).
// Nothing shimmers as the view moves: a screen pixel always covers the same
// picture pixels.
void AveragePixels(BandPool& pool, const QImage& source, ViewScale scale, const QRect& area,
                   QImage& out);
