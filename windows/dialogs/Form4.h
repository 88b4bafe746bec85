#pragma once
// The text dialog: one line of text at a size and a position in pixels, which
// each "Ok" stamps onto the image in the primary colour.

#include "windows/controls/ChildWindow.h"
#include "windows/dialogs/BarLabels.h"

class MainFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

class Form4 : public ChildWindow, public BarLabels
{
    Q_OBJECT
public:
    explicit Form4(MainFrame& frame);

    QGroupBox* Frame1 = nullptr;
    QLineEdit* Text1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QScrollBar* FSize = nullptr; // font size in points
    QGroupBox* Frame3 = nullptr;
    // WiS and HeS, with Label1 and Label2: the left and top position in canvas pixels.
    QPushButton* Command2 = nullptr; // "Cansel", bound to nothing
    QPushButton* Command1 = nullptr;

    void Command1_Click();

private:
    MainFrame& m_frame; // the stamp goes on its image in the primary colour
};
