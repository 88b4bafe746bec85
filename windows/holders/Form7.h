#pragma once
// Hidden holder of the frozen copy the "Sea2" family reads; never shown.

#include "core/files/FrozenPicture.h"

#include <QWidget>

class Form7 : public QWidget
{
    Q_OBJECT
public:
    Form7();

    // The hidden picture box: the frozen copy, at the size of the picture put into it.
    FrozenCopy Pc;
};
