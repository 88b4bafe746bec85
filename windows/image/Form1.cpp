#include "windows/image/Form1.h"

#include "core/document/Document.h"
#include "core/picture/Twips.h"
#include "core/tools/ToolTable.h"
#include "windows/MainFrame.h"
#include "windows/controls/AssetPictures.h"
#include "windows/controls/Canvas.h"
#include "windows/controls/EditReport.h"
#include "windows/controls/SystemColors.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

// A fresh document: a blank 200 x 200 picture in the window colour, named "Image".
static std::shared_ptr<Document> FreshDocument()
{
    return std::make_shared<Document>(QSize(200, 200), SystemColor(QPalette::Base), "Image");
}

Form1::Form1(MainFrame& frame) : Form1(frame, FreshDocument())
{
}

Form1::Form1(MainFrame& frame, std::shared_ptr<Document> document)
    : ChildWindow(3060, 3120), m_frame(frame), m_document(*document)
{
    // The caption is the document's name.
    ChildWindow::setCaption(m_document.name());
    connect(&m_document, &Document::nameChanged, this, [this](const QString& name) {
        ChildWindow::setCaption(name);
    });
    setAccessibleName("Image");

    Pc = new Canvas(this, std::shared_ptr<Picture>(document, &document->picture()));
    Pc->move(0, 0);
    Pc->setBandPool(frame.Bands);
    Pc->setAccessibleName("Canvas");
    frame.ImageOpened(*this, std::move(document));
    connect(Pc, &Canvas::MouseDown, this, &Form1::Pc_MouseDown);
    connect(Pc, &Canvas::MouseMove, this, &Form1::Pc_MouseMove);
    connect(Pc, &Canvas::MouseUp, this, &Form1::Pc_MouseUp);

    // A fresh image window starts with tool 1; the label and the pointer follow the tool.
    Label1 = new QLabel;
    connect(&frame.Settings, &DrawingSettings::toolChanged, this, &Form1::showTool);
    frame.Settings.setTool(1);
    showTool();

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    Timer1->setTimerType(Qt::PreciseTimer); // a coarse one may come 5 % late
    connect(Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    connect(Pc, &Canvas::Resize, this, &Form1::Pc_Resize);
    Timer1->start();
}

Form1::~Form1()
{
    delete Label1;
}

double Form1::ToolNumber() const
{
    return m_frame.Settings.tool();
}

void Form1::setToolNumber(int tool)
{
    m_frame.Settings.setTool(tool);
}

void Form1::showTool()
{
    Label1->setText(QString::number(ToolNumber()));
    const ToolRow* row = ToolNumbered(ToolNumber());
    const ToolCursor cursor = row ? row->cursor : ToolCursor{};
    if (!cursor.picture) {
        Pc->setCursor(Qt::CrossCursor);
        return;
    }
    // The X server takes the pointer's picture in device pixels as it is, with
    // the hot spot in them.
    QPixmap picture = AssetPixmap(QString(":/assets/") + cursor.picture, QSize(24, 24),
                                  devicePixelRatioF());
    const double ratio = picture.width() / 24.0;
    picture.setDevicePixelRatio(1);
    Pc->setCursor(QCursor(picture, qRound(cursor.hotX * ratio), qRound(cursor.hotY * ratio)));
}

void Form1::setCaption(const QString& name)
{
    m_document.setName(name);
}

// While long work runs on the picture, a stroke is not drawn; the status line says why.
void Form1::Pc_MouseDown(int, int, float x, float y)
{
    m_strokeRefused = m_frame.RefusedWhileWorking();
    if (m_strokeRefused)
        return;
    Picture& pc = m_document.picture();
    pc.BeginStroke(ToolName(ToolNumber())); // a stroke of its own, whatever came before
    pc.setCurrentX(x);
    pc.setCurrentY(y);
}

// A press, the moves and the release are one step of the history.
void Form1::Pc_MouseUp(int, int, float, float)
{
    if (std::exchange(m_strokeRefused, false) || m_frame.RefusedWhileWorking())
        return;
    ReportHistoryNote(m_document.picture().EndStroke(), "Tintora");
}

// The window stays while long work runs on its picture.
void Form1::closeEvent(QCloseEvent* event)
{
    if (m_frame.RefusedWhileWorking()) {
        event->ignore();
        return;
    }
    ChildWindow::closeEvent(event);
}

// The window follows within a tick; while nothing changes, nothing wakes.
void Form1::Pc_Resize()
{
    if (!Timer1->isActive())
        Timer1->start();
}

// The window fits the canvas as the view shows it; where the window shrank
// away from what the workspace shows, the frame brings it back in.
void Form1::Timer1_Timer()
{
    m_frame.KeepInView(*this, [this] { fitCanvas(); });
}

// Fitted, the window needs no tick until the canvas changes size again.
void Form1::fitCanvas()
{
    setWidth(Pc->width() * TwipsPerPixel + 100);
    setHeight(Pc->height() * TwipsPerPixel + 385);
    Timer1->stop();
}

// The screen pixel of the view at scale that holds the picture point at.
static QPoint ShownAt(QPointF at, ViewScale scale)
{
    return {int(std::floor(at.x() * scale.num / scale.den)),
            int(std::floor(at.y() * scale.num / scale.den))};
}

void Form1::Zoom(ViewScale to, QPoint pinned, QPointF at)
{
    // The window's place is worked out from where it showed before: the
    // workspace holds still meanwhile, though the window may shrink inside a
    // scrolled range.
    m_frame.KeepInView(*this, [&] {
        const QPoint corner(Left(), Top());
        Pc->setScale(to);
        fitCanvas(); // no waiting for the tick: the window and the workspace follow at once
        const QPoint shift = pinned - ShownAt(at, to);
        setLeft(corner.x() + shift.x() * TwipsPerPixel);
        setTop(corner.y() + shift.y() * TwipsPerPixel);
    });
}

void Form1::ZoomToCorner(ViewScale to)
{
    m_frame.KeepInView(*this, [&] {
        Pc->setScale(to);
        fitCanvas();
        setLeft(0);
        setTop(0);
    });
}

void Form1::wheelEvent(QWheelEvent* event)
{
    const QPoint pinned(int(std::floor(event->position().x())),
                        int(std::floor(event->position().y()))); // Pc lies at 0, 0
    if (!(event->modifiers() & Qt::ControlModifier) || !Pc->rect().contains(pinned)) {
        event->ignore();
        return;
    }
    event->accept();
    m_zoomTurn += event->angleDelta().y();
    const int steps = m_zoomTurn / 120;
    m_zoomTurn -= steps * 120;
    if (steps == 0)
        return;
    const ViewScale scale = Pc->scale();
    if (!m_zoomAt || ShownAt(*m_zoomAt, scale) != pinned)
        m_zoomAt = (QPointF(pinned) + QPointF(0.5, 0.5)) * scale.den / scale.num;
    Zoom(StepFrom(scale, steps), pinned, *m_zoomAt);
}
