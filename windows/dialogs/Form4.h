#pragma once
// The text dialog: one line of text at a size and a position in pixels, which
// each "Ok" stamps onto the image in the primary colour.

#include "windows/controls/ChildWindow.h"
#include "windows/dialogs/BarLabels.h"

#include <QList>
#include <QPoint>
#include <QRect>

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
    QPushButton* Command2 = nullptr; // "Cansel": takes the preview away, nothing else
    QPushButton* Command1 = nullptr;

    // Where "Ok" may put the text's pixels, in canvas pixels: the area it scans.
    QRect TextPlace() const;
    // While the dialog is open, the image window's view shows the text where
    // "Ok" would put it, over the picture: the picture, its history and the
    // scratch file stay as they are. "Cansel" and closing take it away; the
    // next change brings it back.
    void ShowPreview();

    void Command1_Click();
    void Command2_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPoint> inkOnCanvas(bool thumbs) const;
    void hidePreview();

    MainFrame& m_frame; // the stamp goes on its image in the primary colour
    bool m_previewing = false;
};
