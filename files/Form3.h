#pragma once
// The new image dialog.

#include "canvas/ChildWindow.h"

class Form3 : public ChildWindow
{
    Q_OBJECT
public:
    Form3();
};
