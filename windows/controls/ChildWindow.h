#pragma once
// A window inside the main frame with a fixed border. The program sizes and
// places it in twips as outer geometry; the frame it actually gets from the
// style is not the program's business, so the outer size is modelled as the
// client area plus the allowances the program adds for border and caption.

#include <QWidget>

class QMdiSubWindow;

class ChildWindow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int FrameAllowance = 100;   // twips, left and right border together
    static constexpr int CaptionAllowance = 385; // twips, caption bar and borders

    QString Caption() const { return windowTitle(); }
    void setCaption(const QString& caption);

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);

    // Closes the window, which destroys it with its controls.
    void Unload();

signals:
    // The window has agreed to close; it is gone for everyone from now on.
    void Unloaded();

protected:
    void closeEvent(QCloseEvent* event) override;

    // clientWidth and clientHeight are the drawing area in twips.
    ChildWindow(int clientWidth, int clientHeight);

private:
    QMdiSubWindow* frame() const;
    void refit();
};
