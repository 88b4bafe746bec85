#include "windows/image/Form1.h"

#include "core/tools/DrawingTools.h"
#include "windows/controls/Canvas.h"
#include "windows/controls/EditFailure.h"
#include "windows/controls/SystemColors.h"

#include <QLabel>
#include <QTimer>

Form1::Form1() : ChildWindow(3060, 3120)
{
    setCaption("Image");
    setAccessibleName("Image");

    Pc = new Canvas(this, 200, 200);
    Pc->move(0, 0);
    Pc->picture().setBackColor(SystemColor(QPalette::Base));
    Pc->picture().setForeColor(SystemColor(QPalette::Text));
    Pc->picture().KeepHistory(History::DefaultBudget());
    Pc->setAccessibleName("Canvas");
    connect(Pc, &Canvas::MouseDown, this, &Form1::Pc_MouseDown);
    connect(Pc, &Canvas::MouseMove, this, &Form1::Pc_MouseMove);
    connect(Pc, &Canvas::MouseUp, this, &Form1::Pc_MouseUp);

    Label1 = new QLabel("1");

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    Timer1->start();
}

Form1::~Form1()
{
    delete Label1;
}

double Form1::ToolNumber() const
{
    return Label1->text().toDouble();
}

void Form1::setToolNumber(int tool)
{
    Label1->setText(QString::number(tool));
}

void Form1::Pc_MouseDown(int, int, float x, float y)
{
    Picture& pc = Pc->picture();
    pc.BeginStroke(ToolName(ToolNumber())); // a stroke of its own, whatever came before
    pc.setCurrentX(x);
    pc.setCurrentY(y);
}

// A press, the moves and the release are one step of the history.
void Form1::Pc_MouseUp(int, int, float, float)
{
    HistoryNote(Pc->picture().EndStroke(), "Tintora");
}

void Form1::Timer1_Timer()
{
    setWidth(int(Pc->picture().Width()) + 100);
    setHeight(int(Pc->picture().Height()) + 385);
}
