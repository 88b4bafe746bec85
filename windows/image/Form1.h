#pragma once
// The image window: a view of the document, the one picture the user works on,
// on the canvas Pc, with the document's name as its caption, and the tools run
// on it. The current tool number is the main window's drawing settings' tool,
// shown as text in the hidden label Label1. A fresh image window comes with a
// fresh document, blank 200 x 200 and named "Image", which the main window
// holds until the window closes, and starts with tool 1.

#include "core/view/ViewScale.h"
#include "windows/controls/ChildWindow.h"

#include <memory>
#include <optional>

class Canvas;
class Document;
class MainFrame;
class QLabel;
class QTimer;

class Form1 : public ChildWindow
{
    Q_OBJECT
public:
    explicit Form1(MainFrame& frame);
    ~Form1() override;

    // Names the document, which the caption shows.
    void setCaption(const QString& name);

    Canvas* Pc = nullptr;
    QLabel* Label1 = nullptr; // no child of the window, so that assistive tools never see it
    // Runs while the window does not fit the canvas: from the window's
    // creation and from each change of the canvas's size to the next tick.
    QTimer* Timer1 = nullptr;

    // The tool as a number; only the numbers of the tools' table select one.
    double ToolNumber() const;
    void setToolNumber(int tool);

    // Shows the picture at another scale; the picture point at (in picture
    // pixels) comes to lie in the canvas's screen pixel pinned, given in the
    // canvas's coordinates before the change, by moving the window.
    void Zoom(ViewScale to, QPoint pinned, QPointF at);
    // Shows the picture at another scale with the window in the workspace's
    // top-left corner: a fitted view, and a new picture from its top-left.
    void ZoomToCorner(ViewScale to);

    void Pc_MouseDown(int button, int shift, float x, float y);
    void Pc_MouseMove(int button, int shift, float x, float y);
    void Pc_MouseUp(int button, int shift, float x, float y);
    void Pc_Resize();
    void Timer1_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Ctrl and the wheel over the canvas zoom in and out, keeping the picture
    // point under the pointer where it is; without Ctrl the workspace scrolls.
    void wheelEvent(QWheelEvent* event) override;

private:
    Form1(MainFrame& frame, std::shared_ptr<Document> document);
    void fitCanvas();
    // Label1 and the pointer over the canvas show the tool.
    void showTool();

    MainFrame& m_frame;
    Document& m_document; // held by the canvas for as long as the window lives

    bool m_strokeRefused = false; // the button went down, or the stroke went on, while long work ran
    int m_zoomTurn = 0; // eighths of a degree of the wheel not yet a step
    // The picture point the last wheel zoom kept under the pointer: while the
    // pointer stays on it, the next step keeps it exactly, not the centre of
    // whichever screen pixel it fell in.
    std::optional<QPointF> m_zoomAt;
};
