#pragma once
// The palette dialog: pressing or dragging on the palette picture with the
// left button sets the primary colour, with the right button the secondary.

#include "windows/controls/ChildWindow.h"

class Canvas;
class QPushButton;

class Form5 : public ChildWindow
{
    Q_OBJECT
public:
    Form5();

    Canvas* Picture1 = nullptr;
    QPushButton* Command1 = nullptr;

    void Picture1_MouseDown(int button, int shift, float x, float y);
    void Picture1_MouseMove(int button, int shift, float x, float y);
    void Command1_Click();
};
