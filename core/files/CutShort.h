#pragma once
// Some readers decode a file that ends early as far as it goes and fill the
// rest with grey, reporting success. The bitmap, JPEG and GIF structures say
// where their first picture ends, so a file cut before that point is caught here.

#include <QByteArrayView>

// Whether the file, given whole, ends before its first picture is complete.
// Contents in no format known here are never called cut short.
bool IsCutShort(QByteArrayView data);
