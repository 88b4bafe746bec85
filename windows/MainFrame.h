#pragma once
// The main window as the windows inside it see it: the shared settings on its
// toolbox, read at the moment of use, and the client area that shows a new
// child window. The program's frame is made from this; the windows never
// reach further up.

#include "core/picture/BandPool.h"
#include "core/picture/UsableCpus.h"

#include <QMainWindow>
#include <functional>

class Canvas;
class ChildWindow;
class QScrollBar;

class MainFrame : public QMainWindow
{
    Q_OBJECT
public:
    QScrollBar* CSize = nullptr; // brush size and filter strength, 1 to 200
    Canvas* Pal1 = nullptr;      // primary colour in its BackColor
    Canvas* Pal2 = nullptr;      // secondary colour in its BackColor
    // The threads that work on large pictures: the commands and the image window's view.
    BandPool Bands{UsableCpus()};

    // Shows a newly created child window inside the client area.
    virtual void ShowChild(ChildWindow* window) = 0;
    // Runs change, which sizes or moves the child window, with the workspace
    // holding still: no other window moves on the screen. Afterwards part of
    // the window shows: where too little of its drawing area does, the window
    // is moved in as far as the workspace lets it show.
    virtual void KeepInView(ChildWindow& window, const std::function<void()>& change) = 0;

signals:
    // The frame has agreed to close; it is gone for everyone from now on.
    void Unloaded();
};
