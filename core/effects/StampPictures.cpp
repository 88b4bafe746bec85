/*
 * Decodes each built-in picture to RGB32 on its first request; later calls return the same image.
 */
#include "core/effects/StampPictures.h"

static QImage load(const char* resource)
{
    return QImage(resource).convertToFormat(QImage::Format_RGB32);
}

const QImage& SunPicture()
{
    static const QImage sun = load(":/assets/sun.bmp");
    return sun;
}

const QImage& DiscPicture()
{
    static const QImage disc = load(":/assets/disc.bmp");
    return disc;
}
