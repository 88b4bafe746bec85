#pragma once
// Filter-menu commands applied to a picture file without a window: the
// program's picture load, the commands in order exactly as the menu runs them,
// and the program's picture save.

#include "core/files/ScratchFile.h"
#include "core/picture/ColorValue.h"

#include <QString>
#include <QStringList>

struct BatchJob {
    QStringList commands; // menu captions, such as "RGB2" or "Sea2 XY"
    int strength = 5;     // the size bar's value, 1 to 200
    ColorValue primary = 0;
    QString input;
    QString output;
};

struct BatchResult {
    QString error;   // empty when the output was written; otherwise nothing is written
    QString warning; // writing the scratch file of the "Sea2" family failed after its file was made
};

// The run has threads and a scratch file writer of its own; it returns once the
// scratch file, if the commands write one, is written too, in the first of
// scratchFolders where that works.
BatchResult RunBatch(const BatchJob& job, const QStringList& scratchFolders = ScratchFolders());
