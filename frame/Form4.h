#pragma once
// The text dialog.

#include "canvas/ChildWindow.h"

class Form4 : public ChildWindow
{
    Q_OBJECT
public:
    Form4();
};
