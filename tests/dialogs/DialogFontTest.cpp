// The New, Size and Text dialogs under a larger font than the desktop's
// usual one, as a desktop's font setting gives it: no frame's caption is
// covered by a control or cut by its frame, every value label holds its
// widest value and the text boxes and buttons a line of the font, each control
// inside what holds it. At the usual font every control lies where its twips
// place it.

#include "frame/MDIForm1.h"
#include "windows/Forms.h"
#include "windows/dialogs/Form2.h"
#include "windows/dialogs/Form3.h"
#include "windows/dialogs/Form4.h"
#include "windows/image/Form1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <gtest/gtest.h>

namespace {

QRect captionOf(const QGroupBox* frame)
{
    QStyleOptionGroupBox option;
    option.initFrom(frame);
    option.text = frame->title();
    option.subControls = QStyle::SC_GroupBoxLabel;
    return frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
}

void expectWhole(QWidget* dialog, BarLabels& bars)
{
    // The widest values the labels show.
    bars.WiS->setValue(bars.WiS->maximum());
    bars.HeS->setValue(bars.HeS->maximum());
    const QString name = dialog->windowTitle();
    for (QWidget* w : dialog->findChildren<QWidget*>()) {
        if (w->isWindow() || !w->isVisibleTo(dialog))
            continue;
        const std::string what = (name + ": " + w->metaObject()->className() + " " + w->accessibleName()).toStdString();
        const int line = w->fontMetrics().height();
        if (const auto* frame = qobject_cast<QGroupBox*>(w)) {
            // A frame may reach a pixel past its dialog (the Text dialog's
            // do); its caption's line of writing lies inside and above every
            // control in the frame.
            const QRect caption = captionOf(frame);
            const std::string title = what + " " + frame->title().toStdString();
            EXPECT_TRUE(dialog->rect().contains(caption.translated(frame->mapTo(dialog, QPoint())))) << title;
            for (const QWidget* inside : frame->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                EXPECT_GE(inside->y(), caption.top() + line) << title << " over " << inside->accessibleName().toStdString();
            continue;
        }
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << what;
        if (const auto* label = qobject_cast<QLabel*>(w)) {
            EXPECT_GE(label->contentsRect().height(), line) << what;
            EXPECT_GE(label->contentsRect().width(), label->fontMetrics().horizontalAdvance(label->text()))
                << what << " " << label->text().toStdString();
        } else if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w)) {
            EXPECT_GE(w->height(), line + 4) << what;
        }
    }
}

TEST(DialogFont, CaptionsAndValuesShowWholeAtAnyFont)
{
    const QFont usual = QApplication::font();
    for (int points : {0, 11, 13, 18}) {
        SCOPED_TRACE(points ? points : usual.pointSize());
        if (points) {
            QFont larger = usual;
            larger.setPointSize(points);
            QApplication::setFont(larger);
        }
        Window<Form1>();
        Form2& size = Window<Form2>();
        Form3& create = Window<Form3>();
        Form4& text = Window<Form4>();
        if (!points) {
            // As placed in twips, 15 to the pixel.
            EXPECT_EQ(create.size(), QSize(426, 152));
            EXPECT_EQ(create.Label1->geometry(), QRect(360, 16, 57, 17));
            EXPECT_EQ(text.Frame3->geometry(), QRect(0, 80, 337, 57));
            EXPECT_EQ(size.Command1->geometry(), QRect(168, 96, 121, 25));
        }
        expectWhole(&size, size);
        expectWhole(&create, create);
        expectWhole(&text, text);
        Window<MDIForm1>().mnuEnd_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::setFont(usual);
    }
}

} // namespace
