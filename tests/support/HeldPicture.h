#pragma once
// What the hidden holder's frozen copy holds, as a picture to compare.

#include "core/files/FrozenPicture.h"

#include <QImage>

inline QImage HeldPicture(const FrozenCopy& holder)
{
    QImage picture(holder.size(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        holder.ReadRow(y, reinterpret_cast<QRgb*>(picture.scanLine(y)));
    return picture;
}
