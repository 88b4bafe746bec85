#pragma once
// What the file menu and the size dialogs' tests share besides a fresh program:
// answers to modal windows from inside their own event loops, and a canvas
// picture whose pixels all differ.

#include "support/FreshProgram.h"
#include "core/picture/Picture.h"
#include "support/TestPictures.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Answers the window of type W that comes up while this is kept, from inside
// the window's own event loop. A file dialog may let an answer given while it
// still reads its folder come to nothing, so the same window is answered again
// if it is still up half a second later; no other window is ever answered.
// A window that never came up fails the test.
template <class W> class WhenModal
{
public:
    explicit WhenModal(std::function<void(W*)> answer) : m_answer(std::move(answer))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { poll(); });
        m_timer.start();
    }
    ~WhenModal() { EXPECT_TRUE(m_answered) << "no " << W::staticMetaObject.className() << " came up"; }
    WhenModal(const WhenModal&) = delete;
    WhenModal& operator=(const WhenModal&) = delete;

private:
    void poll()
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* w = qobject_cast<W*>(top);
            if (!w || !w->isVisible() || (m_answered && (w != m_window || m_since.elapsed() < 500)))
                continue;
            m_answered = true;
            m_window = w;
            m_since.start();
            m_answer(w);
            return;
        }
    }

    std::function<void(W*)> m_answer;
    QTimer m_timer;
    QPointer<W> m_window;
    QElapsedTimer m_since;
    bool m_answered = false;
};

// What the file dialog showed when it came up.
struct Seen {
    QString title;
    QStringList filters;
    QString typedName;
    bool confirmsOverwrite = true;
    QString suffix;
};

// Answers the file dialog with a path, or cancels it when path is empty; seen,
// if given, receives what the dialog showed first.
inline WhenModal<QFileDialog> AnswerFileDialog(const QString& path, Seen* seen = nullptr)
{
    return WhenModal<QFileDialog>([path, seen, first = true](QFileDialog* d) mutable {
        auto* edit = d->findChild<QLineEdit*>("fileNameEdit");
        ASSERT_TRUE(edit);
        if (seen && first)
            *seen = {d->windowTitle(), d->nameFilters(), edit->text(),
                     !d->testOption(QFileDialog::DontConfirmOverwrite), d->defaultSuffix()};
        first = false;
        if (path.isEmpty()) {
            d->reject();
            return;
        }
        // Into the file's folder and its name typed. The listing may still have
        // the preset selected, which a user's typing into the focused box drops.
        d->setDirectory(QFileInfo(path).absolutePath());
        edit->setText(QFileInfo(path).fileName());
        d->findChild<QListView*>("listView")->clearSelection();
        QMetaObject::invokeMethod(d, "accept", Qt::QueuedConnection);
    });
}

// Records the text of the message box and closes it.
inline WhenModal<QMessageBox> DismissMessage(QString* text)
{
    return WhenModal<QMessageBox>([text](QMessageBox* box) {
        *text = box->text();
        box->close();
    });
}

// A picture of the given size on the canvas, every colour a filter finds hard.
inline void PaintPattern(Picture& canvas, int width, int height)
{
    ASSERT_TRUE(canvas.Replace("Open", MixedPicture(width, height, 3)));
}
