#pragma once
// PNG for other programs (the clipboard's picture), made in bands on the
// pool's threads: each band's rows are filtered and deflated on their own, and
// the pieces join into the one zlib stream of the file, so a large picture
// takes a fraction of what one thread would.

#include <QByteArray>
#include <QImage>

class BandPool;
class Progress;

// The picture, Format_RGB32, as an 8-bit RGB PNG that gives back every colour.
// Rows are counted in progress; empty where progress is cancelled or memory
// cannot be had.
QByteArray EncodePng(const QImage& picture, BandPool& pool, Progress* progress = nullptr);
