#pragma once
// The main window as the windows inside it see it: the drawing settings its
// toolbox shows, read at the moment of use, and the client area that shows a
// new child window. The program's frame is made from this, and hands itself to
// each child window it makes; the windows never reach further up.

#include "core/picture/BandPool.h"
#include "core/picture/UsableCpus.h"
#include "core/tools/DrawingSettings.h"

#include <QMainWindow>
#include <functional>

class ChildWindow;
class QScrollBar;
class Swatch;

class MainFrame : public QMainWindow
{
    Q_OBJECT
public:
    // The tool, the two colours and the brush size, kept from start-up to exit.
    DrawingSettings Settings;
    // The toolbox's controls of the settings: each shows its setting and sets it.
    QScrollBar* CSize = nullptr; // the brush size, which is also the filters' strength
    Swatch* Pal1 = nullptr;      // the primary colour, its BackColor
    Swatch* Pal2 = nullptr;      // the secondary colour, its BackColor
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
