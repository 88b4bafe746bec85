#pragma once
// Run-length coded bitmaps (RLE8, RLE4), decoded here, where it is known which
// pixels the runs skip and whether the runs reach their end.

#include "core/files/BitmapHeader.h"

#include <QImage>

class BandPool;

// An opaque RGB32 picture, or a null one and why not.
QImage DecodeBitmapRuns(const FileBytes& file, const BitmapHeader& header, BandPool& pool, QString* why);
