#pragma once
// The image window: the one picture the user works on, on the canvas Pc, and
// the current tool number, kept as text in the hidden label Label1.

#include "windows/controls/ChildWindow.h"

class Canvas;
class QLabel;
class QTimer;

class Form1 : public ChildWindow
{
    Q_OBJECT
public:
    Form1();
    ~Form1() override;

    Canvas* Pc = nullptr;
    QLabel* Label1 = nullptr; // no child of the window, so that assistive tools never see it
    QTimer* Timer1 = nullptr;

    // The tool as a number read from Label1; only 1 to 7 select a tool.
    double ToolNumber() const;
    void setToolNumber(int tool);

    void Pc_MouseDown(int button, int shift, float x, float y);
    void Pc_MouseMove(int button, int shift, float x, float y);
    void Pc_MouseUp(int button, int shift, float x, float y);
    void Timer1_Timer();
};
