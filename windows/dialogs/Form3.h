#pragma once
// The new image dialog: a name and a size in pixels; "Ok" turns the canvas into
// a blank picture of that size in the fill colour shown on the strip Picture1.

#include "windows/controls/ChildWindow.h"

class Canvas;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

class Form3 : public ChildWindow
{
    Q_OBJECT
public:
    Form3();

    QGroupBox* Frame2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QScrollBar* WiS = nullptr; // width in pixels
    QScrollBar* HeS = nullptr; // height in pixels
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    Canvas* Picture1 = nullptr; // the fill colour in its BackColor
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;

    void WiS_Change();
    void WiS_Scroll();
    void HeS_Change();
    void HeS_Scroll();
    void Command1_Click();
    void Command2_Click();
};
