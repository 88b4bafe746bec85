#pragma once
// The image size dialog: crops or extends the canvas to the sizes on its bars,
// without scaling; KU sets both bars from the sizes the dialog opened with.

#include "windows/controls/ChildWindow.h"
#include "windows/dialogs/BarLabels.h"

class MainFrame;
class QGroupBox;
class QPushButton;
class QScrollBar;

class Form2 : public ChildWindow, public BarLabels
{
    Q_OBJECT
public:
    explicit Form2(MainFrame& frame);

    QGroupBox* Frame1 = nullptr;
    // WiS and HeS, with Label1 and Label2: the width and height in pixels.
    QScrollBar* KU = nullptr;  // scale in tenths: 10 is the opening size
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;

    void Form_Load();
    void KU_Change();
    void Command1_Click();
    void Command2_Click();

private:
    // The canvas's size when the dialog opened, which KU scales.
    int m_savedWidth = 0;
    int m_savedHeight = 0;

    MainFrame& m_frame; // the image it changes
};
