#include "windows/dialogs/Form2.h"

#include "core/document/Document.h"
#include "core/picture/ColorValue.h"
#include "core/picture/Twips.h"
#include "windows/MainFrame.h"
#include "windows/controls/Controls.h"
#include "windows/controls/EditReport.h"

#include <QGroupBox>
#include <QPointer>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

Form2::Form2(MainFrame& frame) : ChildWindow(4455, 1950), m_frame(frame)
{
    setCaption("Size");

    Frame1 = new QGroupBox("Width,Heigth", this);
    PlaceTwips(Frame1, 120, 120, 4215, 1095);
    WiS = MakeScrollBar(Frame1, "Width", 120, 240, 3135, 255, 1, 1024, 1);
    HeS = MakeScrollBar(Frame1, "Height", 120, 480, 3135, 255, 2, 768, 2);
    KU = MakeScrollBar(Frame1, "Scale", 120, 840, 3975, 135, 1, 20, 10);
    // A drag changes the scale only when the thumb is let go.
    KU->setTracking(false);
    // What Ok will do with the sizes it proposes: never scale the picture.
    ToolTipFollowsValue(KU, "Proposed size: %1 % of the size the dialog opened with; Ok crops or "
                            "extends the picture to it, never scales it", 10);
    Label1 = MakeValueLabel(Frame1, "Width", 3240, 240, 855, 255);
    Label2 = MakeValueLabel(Frame1, "Height", 3240, 480, 855, 255);

    Command2 = new QPushButton("Cansel", this);
    PlaceTwips(Command2, 840, 1440, 1575, 375);
    Command1 = new QPushButton("Ok", this);
    PlaceTwips(Command1, 2520, 1440, 1815, 375);

    FitToFont(this);
    connectBarLabels(this);
    connect(KU, &QScrollBar::valueChanged, this, &Form2::KU_Change);
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
    OnEnter(this, Command1);
    OnEscape(this, [this] { Command2_Click(); });

    Form_Load();
}

// A picture beyond the bar's design range widens the range to its size, so
// that the bar holds the picture's own size and can be brought back to it.
static void holdSize(QScrollBar* bar, int pixels)
{
    SetBarRange(bar, std::min(bar->minimum(), pixels), std::max(bar->maximum(), pixels));
    bar->setValue(pixels);
}

void Form2::Form_Load()
{
    const Picture& pc = m_frame.Image().picture();
    holdSize(WiS, RoundHalfEven(pc.Width() / TwipsPerPixel));
    holdSize(HeS, RoundHalfEven(pc.Height() / TwipsPerPixel));
    m_savedWidth = WiS->value();
    m_savedHeight = HeS->value();
}

// The factor is KU / 10; the product is exact before the division, so halves
// round to even. A size beyond the bar comes to its end.
static int scaled(int saved, int ku, const QScrollBar* bar)
{
    return std::clamp(RoundHalfEven(saved * ku / 10.0), bar->minimum(), bar->maximum());
}

void Form2::KU_Change()
{
    WiS->setValue(scaled(m_savedWidth, KU->value(), WiS));
    Label1->setText(QString::number(WiS->value()));
    HeS->setValue(scaled(m_savedHeight, KU->value(), HeS));
    Label2->setText(QString::number(HeS->value()));
}

void Form2::Command1_Click()
{
    // Both sides in one step: the picture is allocated and copied once. When
    // that cannot be had the dialog stays open, so that a smaller size can be tried.
    const QSize size(WiS->value(), HeS->value());
    Picture& pc = m_frame.Image().picture();
    if (size == pc.size()) {
        Unload();
        return;
    }
    m_frame.EditInWork("Size", size, [&pc, size](const QImage& before) { return pc.Resized(before, size); },
                       [dialog = QPointer<Form2>(this), title = Caption()](const EditResult& result) {
                           if (ReportEdit(result, title) && dialog)
                               dialog->Unload();
                       });
}

void Form2::Command2_Click()
{
    Unload();
}
