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
#include <QEvent>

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
    TakesTypedNumbers(FSize);

    Frame3 = new QGroupBox("Left,Top", this);
    PlaceTwips(Frame3, 0, 1200, 5055, 855);
    WiS = PositionBar(Frame3, "Left", 240, 0, 1024);
    HeS = PositionBar(Frame3, "Top", 480, 0, 768);
    Label1 = MakeValueLabel(Frame3, "Left", 4200, 240, 735, 255);
    Label2 = MakeValueLabel(Frame3, "Top", 4200, 480, 735, 255);
    connectBarLabels(this);

    Command2 = new QPushButton("Cansel", this);
    PlaceTwips(Command2, 1560, 2160, 1575, 375);
    Command1 = new QPushButton("Ok", this);
    PlaceTwips(Command1, 3240, 2160, 1695, 375);
    FitToFont(this);
    connect(Command1, &QPushButton::clicked, this, &Form4::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form4::Command2_Click);
    // Escape closes the dialog as its close box does.
    OnEnter(this, Command1);
    OnEscape(this, [this] { Unload(); });

    // Typing replaces the text whenever the box takes the keys; a click's
    // own placing of the cursor comes first.
    Text1->installEventFilter(this);
    Text1->setFocus();
    Text1->selectAll();
    // The preview follows every change, the thumbs as they are dragged too,
    // and the primary colour; closing takes it away.
    connect(Text1, &QLineEdit::textChanged, this, &Form4::ShowPreview);
    for (QScrollBar* bar : {FSize, WiS, HeS}) {
        connect(bar, &QScrollBar::valueChanged, this, &Form4::ShowPreview);
        connect(bar, &QScrollBar::sliderMoved, this, &Form4::ShowPreview);
    }
    connect(&m_frame.Settings, &DrawingSettings::colorChanged, this, [this] {
        if (m_previewing)
            ShowPreview();
    });
    connect(this, &ChildWindow::Unloaded, this, &Form4::hidePreview);
    ShowPreview();
}

bool Form4::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Text1 && event->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(Text1, &QLineEdit::selectAll, Qt::QueuedConnection);
    return ChildWindow::eventFilter(watched, event);
}

// The canvas pixels the text goes to, as "Ok" stamps them: surface pixel
// (x, y) lands on canvas pixel (x + WiS, y + HeS), as PSet at X + WiS x 15,
// Y + HeS x 15 twips puts it. At the bars' values, or where the thumbs stand,
// which differ only while one is dragged.
QList<QPoint> Form4::inkOnCanvas(bool thumbs) const
{
    const auto at = [thumbs](const QScrollBar* bar) { return thumbs ? bar->sliderPosition() : bar->value(); };
    const int pointSize = at(FSize);
    const QImage surface = RenderText(Text1->text(), pointSize, size());
    QList<QPoint> ink = InkPixels(surface, Width(), pointSize * 30);
    const QPoint shift(at(WiS), at(HeS));
    for (QPoint& p : ink)
        p += shift;
    return ink;
}

QRect Form4::TextPlace() const
{
    return QRect(WiS->sliderPosition(), HeS->sliderPosition(), Width() / TwipsPerPixel + 1,
                 2 * FSize->sliderPosition() + 1);
}

void Form4::ShowPreview()
{
    m_previewing = true;
    m_frame.PreviewOnImage(inkOnCanvas(true), ToRgb32(m_frame.Settings.color(DrawingSettings::Primary)));
}

void Form4::hidePreview()
{
    m_previewing = false;
    m_frame.PreviewOnImage({}, 0);
}

void Form4::Command1_Click()
{
    if (m_frame.RefusedWhileWorking())
        return;
    // FSize changes only when its thumb is let go, so its value is the size
    // the dialog was last given.
    const QList<QPoint> ink = inkOnCanvas(false);
    // A closed image window comes back only when there is a pixel to stamp.
    if (ink.isEmpty())
        return;
    QRect area;
    for (const QPoint& p : ink)
        area |= QRect(p, QSize(1, 1));
    Picture& pc = m_frame.Image().picture();
    const QRgb primary = ToRgb32(m_frame.Settings.color(DrawingSettings::Primary));
    if (!ReportEdit(pc.Edit("Text", area,
                            [&](QImage& canvas) {
                                for (const QPoint& p : ink)
                                    if (canvas.rect().contains(p))
                                        reinterpret_cast<QRgb*>(canvas.scanLine(p.y()))[p.x()] = primary;
                            }),
                    Caption()))
        return;
    // Where the text went out of sight, the picture comes to where it shows.
    const QRect stamped = area & QRect(QPoint(), pc.size());
    if (!stamped.isEmpty())
        m_frame.RevealInImage(stamped, *this);
    if (m_previewing)
        ShowPreview(); // on a fresh image window too
}

// Has no action of its own but to take the preview away; the dialog stays.
void Form4::Command2_Click()
{
    hidePreview();
}
