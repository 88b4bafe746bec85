#include "windows/dialogs/Form2.h"

#include "core/picture/ColorValue.h"
#include "core/picture/Twips.h"
#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/controls/Controls.h"
#include "windows/controls/EditFailure.h"
#include "windows/image/Form1.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>

Form2::Form2() : ChildWindow(4455, 1950)
{
    setCaption("Size");

    Frame1 = new QGroupBox("Width,Heigth", this);
    PlaceTwips(Frame1, 120, 120, 4215, 1095);
    WiS = MakeScrollBar(Frame1, 120, 240, 3135, 255, 1, 1024, 1);
    HeS = MakeScrollBar(Frame1, 120, 480, 3135, 255, 2, 768, 2);
    KU = MakeScrollBar(Frame1, 120, 840, 3975, 135, 1, 20, 10);
    // A drag changes the scale only when the thumb is let go.
    KU->setTracking(false);
    ToolTipFollowsValue(KU, "Scale: %1 %", 10);
    Label1 = MakeValueLabel(Frame1, 3240, 240, 855, 255);
    Label2 = MakeValueLabel(Frame1, 3240, 480, 855, 255);

    Command2 = new QPushButton("Cansel", this);
    PlaceTwips(Command2, 840, 1440, 1575, 375);
    Command1 = new QPushButton("Ok", this);
    PlaceTwips(Command1, 2520, 1440, 1815, 375);

    connectBarLabels(this);
    connect(KU, &QScrollBar::valueChanged, this, &Form2::KU_Change);
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
    OnEnter(this, [this] { Command1_Click(); });
    OnEscape(this, [this] { Command2_Click(); });

    Form_Load();
}

// A size the bar cannot hold shows as the nearest it can, with the real size in the label.
static void showSize(QScrollBar* bar, QLabel* label, int pixels)
{
    bar->setValue(std::clamp(pixels, bar->minimum(), bar->maximum()));
    if (bar->value() != pixels)
        label->setText(QString::number(pixels));
}

void Form2::Form_Load()
{
    const Picture& pc = Window<Form1>().Pc->picture();
    m_openWidth = RoundHalfEven(pc.Width() / TwipsPerPixel);
    m_openHeight = RoundHalfEven(pc.Height() / TwipsPerPixel);
    showSize(WiS, Label1, m_openWidth);
    showSize(HeS, Label2, m_openHeight);
    m_savedWidth = WiS->value();
    m_savedHeight = HeS->value();
}

// The factor is KU / 10; the product is exact before the division, so halves round to even.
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
    // A bar still where the dialog put it keeps the canvas's real size, so a
    // picture larger than the bars can show is never cropped unasked.
    const int width = WiS->value() == m_savedWidth ? m_openWidth : WiS->value();
    const int height = HeS->value() == m_savedHeight ? m_openHeight : HeS->value();
    // Both sides in one step: the picture is allocated and copied once. When
    // that cannot be had the dialog stays open, so that a smaller size can be tried.
    if (EditDone(Window<Form1>().Pc->picture().Resize("Size", QSize(width, height)), Caption()))
        Unload();
}

void Form2::Command2_Click()
{
    Unload();
}
