#include "windows/dialogs/Form3.h"

#include "core/document/Document.h"
#include "core/picture/Memory.h"
#include "core/picture/Twips.h"
#include "windows/Forms.h"
#include "windows/MainFrame.h"
#include "windows/controls/Canvas.h"
#include "windows/controls/Controls.h"
#include "windows/controls/EditReport.h"
#include "windows/controls/SystemColors.h"
#include "windows/image/Form1.h"

#include <QGroupBox>
#include <QPointer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

Form3::Form3(MainFrame& frame) : ChildWindow(6390, 2280), m_frame(frame)
{
    setCaption("New File");

    Frame2 = new QGroupBox("Name", this);
    PlaceTwips(Frame2, 0, 0, 6375, 615);
    Text1 = new QLineEdit("Unname file", Frame2);
    PlaceTwips(Text1, 120, 240, 6135, 285);

    Frame1 = new QGroupBox("Width,Heigth", this);
    PlaceTwips(Frame1, 0, 600, 6375, 1095);
    WiS = MakeScrollBar(Frame1, "Width", 120, 240, 5175, 255, 1, 1024, 1);
    HeS = MakeScrollBar(Frame1, "Height", 120, 600, 5175, 255, 2, 768, 2);
    Label1 = MakeValueLabel(Frame1, "Width", 5400, 240, 855, 255);
    Label2 = MakeValueLabel(Frame1, "Height", 5400, 600, 855, 255);

    // The highlighted-text system colour, shown to the user as the colour of the new image.
    Picture1 = new Canvas(this, 2535 / TwipsPerPixel, 375 / TwipsPerPixel);
    Picture1->move(120 / TwipsPerPixel, 1800 / TwipsPerPixel);
    Picture1->picture().setBackColor(SystemColor(QPalette::HighlightedText));
    Picture1->setAttribute(Qt::WA_TransparentForMouseEvents);

    Command2 = new QPushButton("Cansel", this);
    PlaceTwips(Command2, 2880, 1800, 1575, 375);
    Command1 = new QPushButton("Ok", this);
    PlaceTwips(Command1, 4560, 1800, 1695, 375);

    FitToFont(this);
    connectBarLabels(this);
    connect(Command1, &QPushButton::clicked, this, &Form3::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form3::Command2_Click);
    OnEnter(this, Command1);
    OnEscape(this, [this] { Command2_Click(); });
}

void Form3::Command1_Click()
{
    // The new size, filled with the strip's colour, in one step: the old
    // drawing is gone entirely. The caption follows only a picture that could be had.
    const QSize size(WiS->value(), HeS->value());
    const QRgb fill = ToRgb32(Picture1->picture().BackColor());
    m_frame.EditInWork("New", size, [size, fill](const QImage&) { return FilledImage(size, fill); },
                       [&frame = m_frame, dialog = QPointer<Form3>(this), name = Text1->text(),
                        title = Caption()](const EditResult& result) {
                           if (!ReportEdit(result, title))
                               return;
                           frame.Image().setName(name);
                           Window<Form1>().ZoomToCorner(ViewScale());
                           if (dialog)
                               dialog->Unload();
                       });
}

void Form3::Command2_Click()
{
    Unload();
}
