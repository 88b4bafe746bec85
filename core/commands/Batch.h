#pragma once
// Filter-menu commands applied to a picture file without a window: the
// program's picture load, the commands in order exactly as the menu runs them,
// and the program's picture save.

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

// Empty when the output was written; otherwise the reason, and nothing is written.
QString RunBatch(const BatchJob& job);
