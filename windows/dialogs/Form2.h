#pragma once
// The image size dialog: crops or extends the canvas to the sizes on its bars,
// without scaling; KU sets both bars from the sizes the dialog opened with.

#include "windows/controls/ChildWindow.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;

class Form2 : public ChildWindow
{
    Q_OBJECT
public:
    Form2();

    QGroupBox* Frame1 = nullptr;
    QScrollBar* WiS = nullptr; // width in pixels
    QScrollBar* HeS = nullptr; // height in pixels
    QScrollBar* KU = nullptr;  // scale in tenths: 10 is the opening size
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;

    void Form_Load();
    void WiS_Change();
    void WiS_Scroll();
    void HeS_Change();
    void HeS_Scroll();
    void KU_Change();
    void Command1_Click();
    void Command2_Click();

private:
    // The bars' values when the dialog opened, which KU scales.
    int m_savedWidth = 0;
    int m_savedHeight = 0;
    // The canvas's size when the dialog opened; it may lie outside the bars' ranges.
    int m_openWidth = 0;
    int m_openHeight = 0;
};
