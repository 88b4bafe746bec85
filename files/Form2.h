#pragma once
// The image size dialog.

#include "canvas/ChildWindow.h"

class Form2 : public ChildWindow
{
    Q_OBJECT
public:
    Form2();
};
