#pragma once
// The one picture load and the one picture save every file of the program goes through.

#include <QImage>
#include <QString>

// Reads a picture file. On failure gives a null image and says why in plain words.
QImage LoadPicture(const QString& path, QString* error);

// Writes an uncompressed 24-bit Windows bitmap, whatever the name's extension,
// replacing an existing file only once the new one is complete.
bool SavePicture(const QImage& image, const QString& path, QString* error);
