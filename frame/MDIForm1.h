#pragma once
// The program's frame: the image window and the dialogs live in its client
// area, the toolbox on its left edge holds the shared settings (tool buttons,
// brush size, the two colour swatches) and the menu bar starts every command.

#include "windows/Forms.h"
#include "core/commands/FilterCommands.h"
#include "core/files/ScratchWriter.h"
#include "core/picture/WorkThread.h"
#include "core/view/ViewScale.h"
#include "frame/Workspace.h"
#include "windows/MainFrame.h"
#include "windows/dialogs/CommonDialog.h"

class CopiedPicture;
class Progress;
class ElidedLabel;
class Form1;
class QAction;
class QGroupBox;
class QLabel;
class QMdiSubWindow;
class QMenu;
class QMenuBar;
class QMimeData;
class QProgressBar;
class QPushButton;
class QTimer;
class QToolButton;
class ScaleBox;

class MDIForm1 : public MainFrame
{
    Q_OBJECT
public:
    MDIForm1();

    void ShowChild(ChildWindow* window) override;
    void KeepInView(ChildWindow& window, const std::function<void()>& change) override;
    void PreviewOnImage(const QList<QPoint>& pixels, QRgb colour) override;
    void RevealInImage(const QRect& area, const ChildWindow& clear) override;

    Workspace* ClientArea = nullptr;

    // Toolbox: the panel Picture1 holds the tool buttons, the size bar and the
    // swatches; it shows no picture of its own.
    QWidget* Picture1 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command8 = nullptr;
    QGroupBox* Frame1 = nullptr;
    // CSize, Pal1 and Pal2 show and set the drawing settings (MainFrame).

    CommonDialog CommonDialog1;

    // What the Filter menu's commands work with: the threads for large
    // pictures, and the writer of the scratch file with the folders it writes
    // in (the program's, then the user's cache).
    ScratchWriter Scratch;
    QStringList ScratchFolders;
    // Makes the PNG of the picture Ctrl+C copies, for other programs.
    WorkThread Encoder;
    // Long work on the image, while the window goes on answering: a load
    // (Open, a dropped or pasted file, a file named at start, another
    // program's picture pasted), Save as..., and a command, New or Size on a
    // large picture. Meanwhile every other change of the image is refused;
    // after half a second the status line shows how far the work has come,
    // and for a load or a save "Cancel", which Escape presses too: the
    // picture and the file stay as they were. A command that has begun ends
    // (Undo takes it back); Exit waits for the work to end, stopping a load.
    WorkThread Jobs;

    // Menu bar
    QMenu* mnuFile = nullptr;
    QAction* mnuNew = nullptr;
    QAction* mnuOpen = nullptr;
    QAction* t1 = nullptr;
    QAction* mnuSaveAs = nullptr;
    QAction* t2 = nullptr;
    QAction* mnuEnd = nullptr;
    QMenu* mnuPic = nullptr;
    QAction* mnuSize = nullptr;
    QMenu* mnuFilter = nullptr;
    QAction* mnuUndCol = nullptr;
    QMenu* mnuRainbow = nullptr;
    QAction* mnuRed = nullptr;
    QAction* mnuGreen = nullptr;
    QAction* mnuBlue = nullptr;
    QAction* mnuRGB1 = nullptr;
    QAction* mnuRGB2 = nullptr;
    QAction* mnuRGB3 = nullptr;
    QAction* mnutc = nullptr;
    QAction* mnutc2 = nullptr;
    QMenu* mnuObjects = nullptr;
    QAction* mnuCol1 = nullptr;
    QAction* mnuSolnce = nullptr;
    QAction* mnuCirlce = nullptr;
    QMenu* mnuDetals = nullptr;
    QAction* mnuSea = nullptr;
    QAction* mnuSea2 = nullptr;
    QAction* mnuSea2X = nullptr;
    QAction* mnuSea2Y = nullptr;
    QAction* mnuUnSea2 = nullptr;
    QAction* mnuLR = nullptr;
    QAction* mnuEx = nullptr;

    // The history of the image window's picture, on the keyboard only: Ctrl+Z
    // undoes, Ctrl+Shift+Z and Ctrl+Y redo, wherever the focus is in the frame.
    QAction* keyUndo = nullptr;
    QAction* keyRedo = nullptr;
    // The system clipboard, likewise: Ctrl+C copies the whole picture, Ctrl+V
    // replaces it with the clipboard's picture or opens the first file named there.
    QAction* keyCopy = nullptr;
    QAction* keyPaste = nullptr;
    // Ctrl+F4 closes the active dialog, as its close box does; not the image
    // window, whose drawing would be lost without a word.
    QAction* keyClose = nullptr;

    // The toolbox, on the keyboard only, wherever the focus is in the frame but
    // in a text box: [ and ] step the size bar by 1, with Shift by 10; the
    // digit of a tool's number chooses that tool, as its button does.
    QAction* keySizeDown = nullptr;
    QAction* keySizeUp = nullptr;
    QAction* keySizeDown10 = nullptr;
    QAction* keySizeUp10 = nullptr;
    QList<QAction*> keyTools;

    // The scale of the image window's view: Ctrl++ and Ctrl+= zoom in and
    // Ctrl+- out a step about the centre of what the workspace shows, Ctrl+0 is
    // 100 %, Ctrl+9 the largest scale at which the whole image window fits in
    // the workspace, with the window in its top-left corner.
    QAction* keyZoomIn = nullptr;
    QAction* keyZoomOut = nullptr;
    QAction* keyActualSize = nullptr;
    QAction* keyFitWindow = nullptr;

    // The status line along the bottom, below the workspace: the image window's
    // caption, the picture pixel under the pointer and its colour, the
    // picture's size, the current tool and the size bar's value. Each field is
    // a label whose text is read as it stands (the caption whole, where it
    // shows shortened); its tooltip says what it shows.
    ElidedLabel* StatusCaption = nullptr;
    QLabel* StatusPosition = nullptr;
    QLabel* StatusColor = nullptr;
    QLabel* StatusPictureSize = nullptr;
    QLabel* StatusTool = nullptr;
    QLabel* StatusBrushSize = nullptr;
    // The fields follow the image window at most once in 50 ms, so that
    // repainting them never holds up drawing.
    QTimer* StatusTimer = nullptr;
    // At its right end, for the mouse, each as its key does and its tooltip
    // names: "Zoom out"; the scale, a box that also takes a step, "Fit" or a
    // typed percentage from 3 to 3200, and follows the view as it repaints;
    // "Zoom in", "Fit", and "Undo" and "Redo", whose tooltips name the step.
    QToolButton* StatusZoomOut = nullptr;
    ScaleBox* StatusScale = nullptr;
    QToolButton* StatusZoomIn = nullptr;
    QToolButton* StatusFit = nullptr;
    QToolButton* StatusUndo = nullptr;
    QToolButton* StatusRedo = nullptr;
    // Where long work shows how far it has come, and its "Cancel"; hidden
    // until it has run half a second. WorkTimer follows it while it runs.
    QProgressBar* StatusProgress = nullptr;
    QToolButton* StatusCancel = nullptr;
    QTimer* WorkTimer = nullptr;

    // The button of the tool of that number, Command1 for tool 1 ...; null for none.
    QPushButton* ToolButton(int tool) const;

    // Toolbox handlers; Command1 to Command7 share one, told the tool number.
    void ToolCommand_Click(int tool);
    void Command8_Click();
    void Pal1_Click();
    void Pal2_Click();

    // File and Picture menus
    void mnuNew_Click();
    void mnuOpen_Click();
    void mnuSaveAs_Click();
    void mnuEnd_Click();
    void mnuSize_Click();

    // What "Open" does once it has a path: a file named on the command line or
    // dropped on the window opens through here too.
    void OpenPicture(const QString& path);
    // The first local file the data names, or empty: what a drop or a paste opens.
    static QString FirstLocalFile(const QMimeData* data);

    // Filter menu
    void mnuUndCol_Click();
    void mnuRed_Click();
    void mnuGreen_Click();
    void mnuBlue_Click();
    void mnuRGB1_Click();
    void mnuRGB2_Click();
    void mnuRGB3_Click();
    void mnutc_Click();
    void mnutc2_Click();
    void mnuCol1_Click();
    void mnuSolnce_Click();
    void mnuCirlce_Click();
    void mnuSea_Click();
    void mnuSea2_Click();
    void mnuSea2X_Click();
    void mnuSea2Y_Click();
    void mnuUnSea2_Click();

    void mnuLR_Click();
    void mnuEx_Click();
    void keyUndo_Press();
    void keyRedo_Press();
    void keyCopy_Press();
    void keyPaste_Press();
    void keyClose_Press();
    void keySize_Press(int step);
    void keyZoomIn_Press();
    void keyZoomOut_Press();
    void keyActualSize_Press();
    void keyFitWindow_Press();

    // The status line follows the image window and the drawing settings.
    void Pc_ViewChanged();
    void StatusTimer_Timer();
    void ShowBrushSize();
    void ShowTool();
    void ShowCaption();
    void ShowScale();
    void ShowHistory();
    // A step or "Fit" chosen from the scale box's list; a percentage typed there.
    void StatusScale_Activated(int index);
    void StatusScale_Entered();

    // Runs a command of the Filter menu on the image window's picture.
    void RunFilter(FilterCommand command);

    // Whether long work runs.
    bool Working() const { return bool(m_work); }
    bool RefusedWhileWorking() override;
    void EditInWork(const QString& name, QSize made, std::function<QImage(const QImage& before)> remake,
                    std::function<void(const EditResult& result)> done) override;
    void StatusCancel_Click();
    void WorkTimer_Timer();
    // The Filter menu's item of the command.
    QAction* FilterItem(FilterCommand command) const;

protected:
    // The close box ends the program as "Exit" does.
    void closeEvent(QCloseEvent* event) override;
    // Escape cancels a load or a save, where no control takes it first.
    void keyPressEvent(QKeyEvent* event) override;

    // A local file dropped anywhere on the frame, the image window included,
    // opens as "Open" would; the first one of several.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    // Under a window manager the frame it adds is known once the window is
    // shown; then the outer frame is made the screen's available area.
    void moveEvent(QMoveEvent* event) override;

    // Tab goes through the toolbox in reading order, from its last control on
    // into the workspace's current child window, then to the status line's
    // scale box and back to the toolbox; Shift+Tab the other way. From a child
    // window's frame, which holds the focus when nothing inside the window
    // takes it (the image window), Tab goes on to the scale box and Shift+Tab
    // back to the toolbox: Qt would keep them inside. In a dialog they go
    // round its controls.
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Work;
    enum class WorkKind { Load, Save, Command };
    // Runs work on Jobs, counting how far it has come in progress where it
    // is a load or a save, then done on this thread, told whether the work
    // was cancelled.
    void runWork(WorkKind kind, const QString& name, std::function<void(Progress& progress)> work,
                 const std::function<void(bool cancelled)>& done);
    void workEnded();
    void buildWorkStatus();
    // Work on a picture of fewer pixels ends before the next frame is drawn, even
    // on two CPUs; handing it to another thread would gain nothing, and a quick
    // run of commands would find the last one still under way.
    static constexpr qint64 LongWorkPixels = qint64(1) << 22;
    // Whether work on a picture of that size goes to Jobs.
    static bool longWork(QSize picture);
    // Where long work runs, the program ends once it is over, a load stopped
    // at once, a save or a command done first (a save that fails or is
    // cancelled keeps it open): true then.
    bool exitsAfterWork();
    // The clipboard's picture has taken the image's place, or says why not.
    void pasted(const EditResult& result);
    void buildToolbox();
    void buildMenus();
    void buildToolboxKeys();
    void buildFilterMenu(QMenuBar* bar);
    void buildHistoryKeys();
    // Undo (or Redo) of the image window's picture; on a large one, what takes
    // long goes to Jobs: a step applied again, a large stroke, and the frozen
    // copy's letting go.
    void travel(bool redo);
    // After Undo and Redo: the old pixels of a "Sea2" run that they put back
    // are let go by its frozen copy, which shares them until its scratch file
    // is written, so that the first stroke after copies nothing. Made here,
    // run on any thread while nothing changes the picture.
    std::function<void()> letGoOfFrozenCopy(const QImage& pixels);
    void buildViewKeys();
    void buildStatusLine();
    void buildStatusControls();
    void scaleChosen();
    // A new image window: the status line and the toolbox follow it.
    void watchImageWindow(Form1& image);
    // Zooms the image window about the centre of what shows: to a scale, or
    // that many steps up (or down) from its own.
    void zoomAboutCentre(ViewScale to);
    void zoomSteps(int steps);
    void buildClipboardKeys();
    void buildWindowKeys();
    void leaveCloseKeyToFrame(QMdiSubWindow* frame);
    void placeDialog(QMdiSubWindow* frame);

    bool m_frameFitted = false;
    // What keyCopy_Press last put on the clipboard, while it is there.
    QPointer<CopiedPicture> m_copied;
    std::shared_ptr<Work> m_work; // while long work runs
    bool m_exitWhenDone = false;  // Exit came while it ran
};

// The main window is reached by name like every window, made on first reference.
template <> MDIForm1& Window<MDIForm1>();
template <> bool IsLoaded<MDIForm1>();
