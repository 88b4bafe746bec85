#pragma once
// The program's pictures (the toolbox's, the picker's pointer) on screens of
// any device pixel ratio: each has its own drawing at one and at two device
// pixels to the pixel (name.png, name@2x.png); in between, and above, the
// finer drawing is made to the size.

#include <QIcon>
#include <QPixmap>

// The picture of path at size (in the widget's pixels) in the device pixels of
// a screen of ratio, with that ratio.
QPixmap AssetPixmap(const QString& path, QSize size, double ratio);

// A toolbox icon of size with both drawings, and the picture made for ratio.
QIcon AssetIcon(const QString& path, QSize size, double ratio);
