#include "frame/MDIForm1.h"

#include "core/document/Document.h"
#include "core/picture/Progress.h"
#include "windows/controls/WaitCursor.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QProgressBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

bool MDIForm1::longWork(QSize size)
{
    return qint64(size.width()) * size.height() >= LongWorkPixels;
}

// After half a second the status line shows the work.
static constexpr qint64 ShownAfterMs = 500;

struct MDIForm1::Work {
    WorkKind kind;
    QString name; // what the status line calls it: "Open", "Save as...", "RED1"
    Progress progress;
    QElapsedTimer running;
    bool cancellable() const { return kind != WorkKind::Command; }
};

void MDIForm1::buildWorkStatus()
{
    QStatusBar* line = statusBar();
    StatusProgress = new QProgressBar(line);
    // As wide as its text where the line has the room, and narrower where it has
    // not (a large scale factor), rather than over the fields beside it.
    const QFontMetrics metrics = StatusProgress->fontMetrics();
    StatusProgress->setMinimumWidth(metrics.horizontalAdvance("100 %") + 16);
    StatusProgress->setMaximumWidth(metrics.horizontalAdvance("Save as... 100 %") + 40);
    StatusProgress->hide();
    line->addPermanentWidget(StatusProgress);
    StatusCancel = new QToolButton(line);
    StatusCancel->setText("Cancel");
    StatusCancel->setAccessibleName("Cancel");
    StatusCancel->setToolTip("Cancel (Esc): the picture and the file stay as they were");
    StatusCancel->setFocusPolicy(Qt::NoFocus); // the keys stay where they are
    StatusCancel->hide();
    connect(StatusCancel, &QToolButton::clicked, this, &MDIForm1::StatusCancel_Click);
    line->addPermanentWidget(StatusCancel);
    WorkTimer = new QTimer(this);
    WorkTimer->setInterval(100);
    connect(WorkTimer, &QTimer::timeout, this, &MDIForm1::WorkTimer_Timer);
}

void MDIForm1::runWork(WorkKind kind, const QString& name, std::function<void(Progress&)> work,
                       const std::function<void(bool)>& done)
{
    auto running = std::make_shared<Work>();
    running->kind = kind;
    running->name = name;
    running->running.start();
    m_work = running;
    // The pointer says the program is busy, and that it answers all the same.
    QGuiApplication::setOverrideCursor(Qt::BusyCursor);
    WorkTimer->start();
    Jobs.Run([this, running, work, done]() mutable {
        work(running->progress);
        work = nullptr; // what it held (pixels above all) goes before the window goes on
        QMetaObject::invokeMethod(
            this,
            [this, running, done] {
                workEnded();
                done(running->progress.Cancelled());
                // After done, which may show a message box and may keep the
                // program open (a save that did not save).
                if (m_exitWhenDone)
                    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
    });
}

void MDIForm1::workEnded()
{
    m_work.reset();
    WorkTimer->stop();
    StatusProgress->hide();
    StatusCancel->hide();
    QGuiApplication::restoreOverrideCursor();
    statusBar()->clearMessage(); // a refusal, or "Cancelling", is over
}

void MDIForm1::WorkTimer_Timer()
{
    if (!m_work || m_work->running.elapsed() < ShownAfterMs)
        return;
    if (StatusProgress->isHidden()) {
        // What stays as long as the work runs is set once, so that a screen
        // reader hears the bar's name once. A load and a save count how far
        // they have come; a command only runs.
        StatusProgress->setRange(0, m_work->cancellable() ? 1000 : 0);
        StatusProgress->setToolTip(m_work->name);
        StatusProgress->setAccessibleName(m_work->name);
        StatusProgress->show();
        StatusCancel->setVisible(m_work->cancellable());
    }
    StatusProgress->setValue(int(m_work->progress.Fraction() * 1000));
    // The work's name where the bar has the room for it (its tooltip has it always).
    const bool room = StatusProgress->width() >=
                      StatusProgress->fontMetrics().horizontalAdvance(m_work->name + " 100 %") + 16;
    StatusProgress->setFormat(room ? m_work->name + " %p %" : "%p %");
}

void MDIForm1::StatusCancel_Click()
{
    if (!m_work)
        return;
    if (!m_work->cancellable()) {
        // Undo's own work is taken back by Redo.
        const char* back = m_work->name == "Undo" ? "Redo" : "Undo";
        statusBar()->showMessage(
            QString("\"%1\" is changing the picture and ends by itself; %2 takes it back.").arg(m_work->name, back),
            5000);
        return;
    }
    m_work->progress.Cancel();
    statusBar()->showMessage(QString("Cancelling \"%1\"...").arg(m_work->name));
}

void MDIForm1::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_work) {
        StatusCancel_Click();
        return;
    }
    MainFrame::keyPressEvent(event);
}

bool MDIForm1::exitsAfterWork()
{
    if (!m_work)
        return false;
    m_exitWhenDone = true;
    if (m_work->kind == WorkKind::Load)
        m_work->progress.Cancel();
    statusBar()->showMessage(QString("Tintora ends once \"%1\" is over.").arg(m_work->name));
    return true;
}

bool MDIForm1::RefusedWhileWorking()
{
    if (!m_work)
        return false;
    statusBar()->showMessage(
        m_work->cancellable()
            ? QString("\"%1\" is under way: wait for it to end, or press Esc to cancel it.").arg(m_work->name)
            : QString("\"%1\" is under way: wait for it to end.").arg(m_work->name),
        5000);
    return true;
}

void MDIForm1::EditInWork(const QString& name, QSize made, std::function<QImage(const QImage&)> remake,
                          std::function<void(const EditResult&)> done)
{
    if (RefusedWhileWorking())
        return;
    Picture& pc = Image().picture();
    if (!longWork(pc.size()) && !longWork(made)) {
        done(WhileWaiting([&] { return pc.Edit(name, remake); }));
        return;
    }
    pc.PrepareEdit();
    auto result = std::make_shared<QImage>();
    runWork(
        WorkKind::Command, name,
        [before = pc.Image(), remake, result](Progress&) {
            try {
                *result = remake(before);
            } catch (const std::bad_alloc&) {
                // tried once more when done, the history letting go of its steps
            }
        },
        [this, name, remake, result, done](bool) {
            done(WhileWaiting([&] { return Image().picture().FinishEdit(name, std::exchange(*result, {}), remake); }));
        });
}
