#pragma once
// GIF through giflib, which reports image data that ends early or is damaged.

#include "core/files/FileBytes.h"

#include <QImage>
#include <QString>

class BandPool;

// The first image, on its logical screen, as an opaque RGB32 picture: transparent
// pixels and what the image does not cover are white. A null picture and why on failure.
// The file is read as the decoding goes.
QImage DecodeGif(const FileBytes& file, BandPool& pool, QString* why);
