#pragma once
// The text dialog: one line of text at a size and a position in pixels, which
// each "Ok" stamps onto the image in the primary colour.

#include "windows/controls/ChildWindow.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

class Form4 : public ChildWindow
{
    Q_OBJECT
public:
    Form4();

    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QScrollBar* FSize = nullptr; // font size in points
    QGroupBox* Frame3 = nullptr;
    QScrollBar* WiS = nullptr; // left position in canvas pixels
    QScrollBar* HeS = nullptr; // top position in canvas pixels
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command2 = nullptr; // "Cansel", bound to nothing
    QPushButton* Command1 = nullptr;

    void WiS_Change();
    void WiS_Scroll();
    void HeS_Change();
    void HeS_Scroll();
    void Command1_Click();
};
