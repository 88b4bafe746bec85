#pragma once
// The palette dialog.

#include "canvas/ChildWindow.h"

class Form5 : public ChildWindow
{
    Q_OBJECT
public:
    Form5();
};
