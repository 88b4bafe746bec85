#include "windows/dialogs/Form4.h"

#include "core/document/Document.h"
#include "core/picture/Twips.h"
#include "core/text/TextStamp.h"
#include "windows/MainFrame.h"
#include "windows/controls/Controls.h"
#include "windows/controls/EditReport.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>

// The bars report a change only when the thumb is let go; dragging reports
// through the scroll handlers alone.
static QScrollBar* PositionBar(QWidget* parent, const QString& name, int top, int minimum,
                               int maximum)
{
    QScrollBar* bar = MakeScrollBar(parent, name, 120, top, 4095, 255, minimum, maximum, minimum);
    bar->setTracking(false);
    return bar;
}

Form4::Form4(MainFrame& frame) : ChildWindow(5040, 2625), m_frame(frame)
{
    setCaption("Text");
    setAccessibleName("Text");
    // White with black writing whatever the desktop's colours: the frames'
    // captions and the value labels too. The text box and the buttons keep
    // the desktop's.
    QPalette white;
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);

    Frame1 = new QGroupBox("Text", this);
    PlaceTwips(Frame1, 0, 0, 5055, 615);
    Text1 = new QLineEdit("...", Frame1);
    PlaceTwips(Text1, 120, 240, 4695, 285);

    Frame2 = new QGroupBox("Size", this);
    PlaceTwips(Frame2, 0, 600, 5055, 615);
    FSize = PositionBar(Frame2, "Font size", 240, 8, 72);
    ToolTipFollowsValue(FSize, "Font size: %1 pt");

    Frame3 = new QGroupBox("Left,Top", this);
    PlaceTwips(Frame3, 0, 1200, 5055, 855);
    WiS = PositionBar(Frame3, "Left", 240, 0, 1024);
    HeS = PositionBar(Frame3, "Top", 480, 0, 768);
    Label1 = MakeValueLabel(Frame3, 4200, 240, 735, 255);
    Label2 = MakeValueLabel(Frame3, 4200, 480, 735, 255);
    connectBarLabels(this);

    Command2 = new QPushButton("Cansel", this);
    PlaceTwips(Command2, 1560, 2160, 1575, 375);
    Command1 = new QPushButton("Ok", this);
    PlaceTwips(Command1, 3240, 2160, 1695, 375);
    connect(Command1, &QPushButton::clicked, this, &Form4::Command1_Click);
    // "Cansel" does nothing; Escape closes the dialog as its close box does.
    OnEnter(this, Command1);
    OnEscape(this, [this] { Unload(); });
}

void Form4::Command1_Click()
{
    // FSize changes only when its thumb is let go, so its value is the size
    // the dialog was last given.
    const int pointSize = FSize->value();
    const QImage surface = RenderText(Text1->text(), pointSize, size());
    const QList<QPoint> ink = InkPixels(surface, Width(), pointSize * 30);
    // A closed image window comes back only when there is a pixel to stamp.
    if (ink.isEmpty())
        return;
    // Surface pixel (x, y) lands on canvas pixel (x + WiS, y + HeS), as
    // PSet at X + WiS x 15, Y + HeS x 15 twips puts it.
    const QPoint shift(WiS->value(), HeS->value());
    QRect area;
    for (const QPoint& p : ink)
        area |= QRect(p + shift, QSize(1, 1));
    Picture& pc = m_frame.Image().picture();
    const QRgb primary = ToRgb32(m_frame.Settings.color(DrawingSettings::Primary));
    ReportEdit(pc.Edit("Text", area,
                     [&](QImage& image) {
                         for (const QPoint& p : ink)
                             if (image.rect().contains(p + shift))
                                 reinterpret_cast<QRgb*>(image.scanLine(p.y() + shift.y()))
                                     [p.x() + shift.x()] = primary;
                     }),
             Caption());
}
