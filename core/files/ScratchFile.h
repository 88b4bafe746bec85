#pragma once
// The scratch file "Temp.bmp" that the "Sea2" family writes, holding the
// picture as it was before the latest run. It lives in the program's folder,
// and where writing it there fails, in the user's cache folder, so an installed
// program works too.

#include <QImage>
#include <QString>
#include <QStringList>

// The program's folder, then the user's cache folder.
QStringList ScratchFolders();

// Saves picture as "Temp.bmp" in the first of the folders where that succeeds
// (made if missing), with the picture save: the file is complete before it
// replaces the old one. Empty on success; otherwise why, for each folder, and
// the old files stay.
QString WriteScratchFile(const QImage& picture, const QStringList& folders);
