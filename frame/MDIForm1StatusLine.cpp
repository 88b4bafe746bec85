#include "frame/MDIForm1.h"
#include "frame/StatusLineFit.h"

#include "core/document/Document.h"
#include "core/picture/Twips.h"
#include "core/tools/ToolTable.h"
#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/controls/ElidedLabel.h"
#include "windows/controls/Swatch.h"
#include "windows/image/Form1.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QStatusBar>
#include <QTimer>

void MDIForm1::buildStatusLine()
{
    struct Field {
        QLabel** label;
        const char* tip;
        const char* widest; // the field never grows past it, so the line never moves
    };
    const Field fields[] = {
        {&StatusPosition, "Pointer position in picture pixels", "16384, 16384"},
        {&StatusColor, "Colour under the pointer", "255, 255, 255  #FFFFFF"},
        {&StatusPictureSize, "Picture size in pixels", "16384 x 16384"},
        {&StatusTool, "Current tool", LongestToolName()},
        {&StatusBrushSize, "Brush size and strength", "Size 200"},
    };
    QStatusBar* line = statusBar();
    line->setSizeGripEnabled(false);
    // The caption first, taking the room the others leave, the end of eight
    // letters at the least ("…name.bmp").
    StatusCaption = new ElidedLabel(line);
    StatusCaption->setMinimumWidth(StatusCaption->fontMetrics().horizontalAdvance(QString(8, 'x')));
    line->addWidget(StatusCaption, 1);
    for (const Field& f : fields) {
        auto* label = new QLabel(line);
        label->setToolTip(f.tip);
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(f.widest) + 12);
        line->addWidget(label);
        *f.label = label;
    }

    StatusTimer = new QTimer(this);
    StatusTimer->setSingleShot(true);
    StatusTimer->setInterval(50);
    connect(StatusTimer, &QTimer::timeout, this, &MDIForm1::StatusTimer_Timer);

    connect(&Settings, &DrawingSettings::sizeChanged, this, &MDIForm1::ShowBrushSize);
    connect(&Settings, &DrawingSettings::toolChanged, this, &MDIForm1::ShowTool);
    ShowBrushSize();
    buildWorkStatus();
    buildStatusControls();
    // Where the line has no room for all, the colour under the pointer gives
    // way first, then the brush size, the picture's size and the position.
    new StatusLineFit(line, {StatusPosition, StatusPictureSize, StatusBrushSize, StatusColor});
}

void MDIForm1::watchImageWindow(Form1& image)
{
    ClientArea->setScrolling(qobject_cast<QMdiSubWindow*>(image.parentWidget()));
    connect(image.Pc, &Canvas::ViewChanged, this, &MDIForm1::Pc_ViewChanged);
    // Right away, so that the scale box changes with the repaint.
    connect(image.Pc, &Canvas::ScaleChanged, this, &MDIForm1::ShowScale);
    // After the stroke's step is kept, which changes no pixel.
    connect(image.Pc, &Canvas::MouseUp, this, &MDIForm1::ShowHistory);
    connect(&image, &QWidget::windowTitleChanged, this, &MDIForm1::ShowCaption);
    // Qt has forgotten the window by the time it says it closed.
    connect(&image, &ChildWindow::Unloaded, this, [this] {
        StatusTimer_Timer();
        ShowTool();
        ShowCaption();
        ShowScale();
        ShowHistory();
    });
    StatusTimer_Timer();
    ShowTool();
    ShowCaption();
    ShowScale();
    ShowHistory();
}

void MDIForm1::Pc_ViewChanged()
{
    if (!StatusTimer->isActive())
        StatusTimer->start();
    ShowHistory();
}

void MDIForm1::StatusTimer_Timer()
{
    QString position, color, size;
    if (const Document* image = OpenImage()) {
        const Picture& picture = image->picture();
        const Canvas& pc = *Window<Form1>().Pc; // its view: the pointer
        if (const std::optional<QPoint> p = pc.pointedPixel()) {
            const ColorValue c = picture.Point(float(p->x() * TwipsPerPixel), float(p->y() * TwipsPerPixel));
            position = QString("%1, %2").arg(p->x()).arg(p->y());
            color = ColorText("%1  %2", c);
        }
        size = QString("%1 x %2").arg(picture.size().width()).arg(picture.size().height());
    }
    StatusPosition->setText(position);
    StatusColor->setText(color);
    StatusPictureSize->setText(size);
}

void MDIForm1::ShowBrushSize()
{
    StatusBrushSize->setText(QString("Size %1").arg(Settings.size()));
}

void MDIForm1::ShowTool()
{
    // With no image window there is no tool.
    StatusTool->setText(OpenImage() ? ToolName(Settings.tool()) : QString());
}
