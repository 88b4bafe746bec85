#pragma once
// The scratch file "Temp.bmp" through which the "Sea2" family freezes a copy of
// the canvas. It lives in the program's folder, and where writing it there
// fails, in the user's cache folder, so an installed program works too.

#include <QImage>
#include <QString>
#include <QStringList>

// The program's folder, then the user's cache folder.
QStringList ScratchFolders();

// Saves picture as "Temp.bmp" in the first of the folders where that succeeds
// (made if missing), and gives back the copy read from the file this call
// wrote, so another running copy of the program writing the same name cannot
// slip its picture in. On failure in every folder gives a null image and says
// why for each; the old files stay.
QImage FreezeThroughScratchFile(const QImage& picture, const QStringList& folders, QString* error);
