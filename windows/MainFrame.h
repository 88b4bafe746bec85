#pragma once
// The main window as the windows inside it see it: the image the user works
// on, the drawing settings its toolbox shows, read at the moment of use, and
// the client area that shows a new child window. The program's frame is made
// from this, and hands itself to each child window it makes; the windows never
// reach further up.

#include "core/picture/BandPool.h"
#include "core/picture/Picture.h"
#include "core/picture/UsableCpus.h"
#include "core/tools/DrawingSettings.h"

#include <QList>
#include <QMainWindow>
#include <QPoint>
#include <QRect>
#include <functional>
#include <memory>

class ChildWindow;
class Document;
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

    // The picture the user works on, with its history and its name, while the
    // image window shows it; null while that window is closed, for what has
    // nothing to do without one (Undo, Copy, a zoom, the status line).
    Document* OpenImage() const { return m_image.get(); }
    // The same, first bringing up a fresh image window where the user closed
    // it, as every command that touches the image does.
    Document& Image();
    // A new image window's document, held from now on until that window closes,
    // which ends it: the drawing and its history are gone.
    void ImageOpened(ChildWindow& window, std::shared_ptr<Document> image);

    // Shows a newly created child window inside the client area.
    virtual void ShowChild(ChildWindow* window) = 0;
    // Runs change, which sizes or moves the child window, with the workspace
    // holding still: no other window moves on the screen. Afterwards part of
    // the window shows: where too little of its drawing area does, the window
    // is moved in as far as the workspace lets it show.
    virtual void KeepInView(ChildWindow& window, const std::function<void()>& change) = 0;
    // Shows the image's pixels in colour over the image window's view, on the
    // screen alone: a preview of what a command would write there. No pixels,
    // no preview; without an image window, nothing.
    virtual void PreviewOnImage(const QList<QPoint>& pixels, QRgb colour) = 0;
    // Long work on the image (a load, a save, a command on a large picture)
    // runs off the window's thread, and meanwhile nothing else changes the
    // image: a change asked for then is refused, with a word in the status
    // line that says why. True where it is refused.
    virtual bool RefusedWhileWorking() = 0;
    // Changes the image as Picture::Edit does, into a picture of the size
    // made; the work goes off the window's thread where either picture is
    // large. Then done, on the window's thread, is told what the edit says;
    // refused while other work runs, it is not called.
    virtual void EditInWork(const QString& name, QSize made, std::function<QImage(const QImage& before)> remake,
                            std::function<void(const EditResult& result)> done) = 0;

    // Brings the image's area (in picture pixels) into sight where any of it
    // is out of sight or under the window clear, moving the image window the
    // least that shows it there (or at least in the workspace).
    virtual void RevealInImage(const QRect& area, const ChildWindow& clear) = 0;

signals:
    // The frame has agreed to close; it is gone for everyone from now on.
    void Unloaded();

private:
    std::shared_ptr<Document> m_image;
};
