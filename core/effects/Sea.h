#pragma once
// "Sea": ripples the picture in place. Each pixel's colour moves sideways by
// S sin(x / 15) twips and up or down by S cos(y / 15) twips, taken at its own
// column x and row y, visiting columns left to right and each column top to
// bottom, and reading the picture as it is being rewritten: a colour moved
// right or down into a place not yet visited is moved again.

#include <QImage>

class BandPool;

// Writes into result, a picture of the same size and format (Format_RGB32) but
// other pixels, the picture rippled with strength S in twips.
void Sea(BandPool& pool, const QImage& picture, QImage& result, int strength);
