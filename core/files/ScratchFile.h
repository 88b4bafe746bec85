#pragma once
// The scratch file "Temp.bmp" through which the "Sea2" family freezes a copy of
// the canvas. It lives in the program's folder when that can be written, and
// otherwise in the user's cache folder, so an installed program works too.

#include <QImage>
#include <QString>
#include <QStringList>

// The program's folder, then the user's cache folder.
QStringList ScratchFolders();

// The first of the folders in which a file can be created, made if missing;
// empty when there is none.
QString ChooseScratchFolder(const QStringList& folders);

// Saves picture as "Temp.bmp" in the first usable folder and gives back the
// copy read from the file this call wrote, so another running copy of the
// program writing the same name cannot slip its picture in. The file is
// written under a name of its own and renamed into place when complete.
// On failure gives a null image, says why in plain words, and the old file stays.
QImage FreezeThroughScratchFile(const QImage& picture, const QStringList& folders,
                                QString* error);
