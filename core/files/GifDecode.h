#pragma once
// GIF through giflib, which reports image data that ends early or is damaged.

#include <QByteArray>
#include <QImage>
#include <QString>

// The first image, on its logical screen, as an opaque RGB32 picture: transparent
// pixels and what the image does not cover are white. A null picture and why on failure.
QImage DecodeGif(const QByteArray& data, QString* why);
