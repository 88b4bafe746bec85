#pragma once
// The "Sea2" family rebuilds the canvas from a frozen copy of itself. With the
// strength S in twips, the sideways shift of row y is S sin(y / S) and the
// vertical shift of column x is S cos(x / S). "Sea2 XY" moves every colour by
// both, "Sea2 X" only up or down, "Sea2 Y" only sideways; "Undo Sea2" reads
// the copy at the shifted place and writes the colour back at the grid point.
// Where several colours land on one pixel the last in the walk (columns left
// to right, rows top to bottom) wins; places that nothing lands on keep their
// colour; reads outside the copy give -1, which paints white.

#include <QImage>

class BandPool;

enum class Sea2Mode { XY, X, Y, Undo };

// canvas is Format_RGB32; the walk covers the canvas, whatever size the copy is.
// canvasIsCopy: the canvas is a new picture, to hold the copy's pixels before
// the walk (as where the copy is the canvas as it was), which each row takes
// just before it is walked.
void Sea2(BandPool& pool, QImage& canvas, const QImage& copy, int strength, Sea2Mode mode,
          bool canvasIsCopy = false);
