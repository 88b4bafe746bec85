#include "frame/MDIForm1.h"

#include "core/document/Document.h"
#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/controls/ElidedLabel.h"
#include "windows/controls/ScaleBox.h"
#include "windows/image/Form1.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QToolButton>

// What a key does, as its tooltip shows it: "Ctrl+Z".
static QString KeyText(const QAction* key)
{
    return key->shortcut().toString(QKeySequence::NativeText);
}

void MDIForm1::buildStatusControls()
{
    QStatusBar* line = statusBar();
    // A click leaves the focus where it was; the keys do the same.
    auto button = [&](QToolButton** made, const char* caption, const QAction* key,
                      void (MDIForm1::*press)()) {
        auto* b = new QToolButton(line);
        b->setText(caption);
        b->setAccessibleName(caption);
        b->setToolTip(QString("%1 (%2)").arg(caption, KeyText(key)));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, press);
        line->addPermanentWidget(b);
        *made = b;
    };
    button(&StatusZoomOut, "Zoom out", keyZoomOut, &MDIForm1::keyZoomOut_Press);

    StatusScale = new ScaleBox(line);
    StatusScale->setAccessibleName("Scale");
    StatusScale->setToolTip(QString("Scale: a step, Fit or a percentage from 3 to 3200 (%1: 100 %)")
                                .arg(KeyText(keyActualSize)));
    StatusScale->setMinimumContentsLength(6);
    connect(StatusScale, &QComboBox::activated, this, &MDIForm1::StatusScale_Activated);
    connect(StatusScale, &ScaleBox::Entered, this, &MDIForm1::StatusScale_Entered);
    connect(StatusScale, &ScaleBox::Stepped, this, &MDIForm1::zoomSteps);
    line->addPermanentWidget(StatusScale);

    button(&StatusZoomIn, "Zoom in", keyZoomIn, &MDIForm1::keyZoomIn_Press);
    button(&StatusFit, "Fit", keyFitWindow, &MDIForm1::keyFitWindow_Press);
    button(&StatusUndo, "Undo", keyUndo, &MDIForm1::keyUndo_Press);
    button(&StatusRedo, "Redo", keyRedo, &MDIForm1::keyRedo_Press);
    ShowScale();
    ShowHistory();
}

void MDIForm1::StatusScale_Activated(int index)
{
    if (index == ScaleBox::FitEntry)
        keyFitWindow_Press();
    else if (IsLoaded<Form1>())
        zoomAboutCentre(ViewSteps[index].scale);
    scaleChosen();
}

void MDIForm1::StatusScale_Entered()
{
    QString typed = StatusScale->currentText().simplified();
    typed.remove('%').replace(',', '.');
    bool number = false;
    const double percent = typed.toDouble(&number);
    if (typed.compare("Fit", Qt::CaseInsensitive) == 0)
        keyFitWindow_Press();
    else if (number && percent > 0 && IsLoaded<Form1>())
        zoomAboutCentre(ScaleOfPercent(percent));
    scaleChosen();
}

// The box shows the scale, not what was typed where it was no scale; the
// keys go back to the window, so that a digit chooses a tool again.
void MDIForm1::scaleChosen()
{
    ShowScale();
    if (QMdiSubWindow* window = ClientArea->currentSubWindow())
        window->setFocus();
}

void MDIForm1::ShowScale()
{
    const bool loaded = IsLoaded<Form1>();
    StatusScale->Show(loaded ? std::optional(Window<Form1>().Pc->scale()) : std::nullopt);
    for (QToolButton* b : {StatusZoomOut, StatusZoomIn, StatusFit})
        b->setEnabled(loaded);
}

// Each tooltip names the step the button would take back or take again.
void MDIForm1::ShowHistory()
{
    const Document* image = OpenImage();
    const History* history = image ? image->picture().history() : nullptr;
    const auto show = [](QToolButton* b, const QAction* key, bool can, const QString& step) {
        b->setEnabled(can);
        const QString tip = QString("%1%2 (%3)")
                                .arg(b->text(), can ? " " + step : QString(), KeyText(key));
        if (b->toolTip() != tip) {
            b->setToolTip(tip);
            b->setAccessibleDescription(tip); // a screen reader is told of the change
        }
    };
    show(StatusUndo, keyUndo, history && history->canUndo(), history ? history->undoName() : QString());
    show(StatusRedo, keyRedo, history && history->canRedo(), history ? history->redoName() : QString());
}

// Where the field is too narrow for the whole caption, its tooltip has it.
void MDIForm1::ShowCaption()
{
    const Document* image = OpenImage();
    StatusCaption->setWholeText(image ? image->name() : QString());
    StatusCaption->setToolTip(image ? "The image window's caption: " + image->name()
                                    : "The image window's caption");
}
