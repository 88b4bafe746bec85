#pragma once
// The new image dialog: a name and a size in pixels; "Ok" turns the canvas into
// a blank picture of that size in the fill colour shown on the strip Picture1.

#include "windows/controls/ChildWindow.h"
#include "windows/dialogs/BarLabels.h"

class Canvas;
class MainFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

class Form3 : public ChildWindow, public BarLabels
{
    Q_OBJECT
public:
    explicit Form3(MainFrame& frame);

    QGroupBox* Frame2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    // WiS and HeS, with Label1 and Label2: the width and height in pixels.
    Canvas* Picture1 = nullptr; // the strip showing the fill colour, its BackColor
    QPushButton* Command2 = nullptr;
    QPushButton* Command1 = nullptr;

    void Command1_Click();
    void Command2_Click();

private:
    MainFrame& m_frame; // the image it changes
};
