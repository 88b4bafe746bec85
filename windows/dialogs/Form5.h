#pragma once
// The palette dialog: pressing or dragging on the palette picture with the
// left button sets the primary colour, with the right button the secondary.
// On the keyboard, while the picture has the focus, the arrow keys move a
// cross-hair over it by one pixel (with Shift by ten), and Space takes the
// colour under it as the primary colour, Shift+Space as the secondary, as the
// left and the right button pressed there do; a label beside "Ok" tells the
// colour under the cross-hair.

#include "windows/controls/ChildWindow.h"

class Canvas;
class CrossHair;
class DrawingSettings;
class MainFrame;
class QLabel;
class QPushButton;

class Form5 : public ChildWindow
{
    Q_OBJECT
public:
    explicit Form5(MainFrame& frame);

    Canvas* Picture1 = nullptr; // the palette picture
    QPushButton* Command1 = nullptr;
    CrossHair* Cross = nullptr;     // over Picture1, while it has the focus
    QLabel* CrossColor = nullptr;   // the colour under Cross, while it shows

    void Picture1_MouseDown(int button, int shift, float x, float y);
    void Picture1_MouseMove(int button, int shift, float x, float y);
    // key: Qt's key code; shift: 1 for Shift, 2 for Ctrl, 4 for Alt. True when the key was the picture's.
    bool Picture1_KeyDown(int key, int shift);
    void Picture1_GotFocus();
    void Picture1_LostFocus();
    void Command1_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCross();

    DrawingSettings& m_settings; // the colours it sets
};
