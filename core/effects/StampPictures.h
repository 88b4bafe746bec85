#pragma once
// The two built-in grey stamp pictures, 100 x 100 pixels, compiled in.

#include <QImage>

const QImage& SunPicture();  // for "Le Solei"
const QImage& DiscPicture(); // for "Circle"
