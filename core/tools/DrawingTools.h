#pragma once
// What the mouse tools draw for one mouse move, straight into a picture (the
// tools' table, ToolTable.h, says which tool does what). Positions are twips;
// size is the brush size 1 to 200.

#include "core/picture/ColorValue.h"
#include "core/tools/RandomGenerator.h"

class Picture;

// A plain line from the pen to (x, y); the pen follows.
void PencilTool(Picture& pc, float x, float y, ColorValue color);
// Rings of radius 1, 16, 31, ... twips up to size x 15 around (x, y),
// (x + 15, y + 15) and (x, y + 15), which together fill a disc.
void BrushTool(Picture& pc, float x, float y, ColorValue color, int size);
// A box outline, or a filled box, from the pen to (x, y); the pen follows.
void BoxTool(Picture& pc, float x, float y, ColorValue color, bool filled);
// The colour under (x, y), the point clamped to the nearest edge pixel.
ColorValue PickColor(const Picture& pc, float x, float y);
// A filled square of side size x 15 centred on (x, y).
void EraserTool(Picture& pc, float x, float y, ColorValue color, int size);
// (size + 1)^2 grid points one pixel apart over the eraser's square, each set
// with probability 1/5, by draws of random.
void SprayTool(Picture& pc, float x, float y, ColorValue color, int size, RandomGenerator& random);
