// The workspace after a large image window has gone: no empty scroll range is
// left, and the fresh image window comes back at the top-left. The wheel's
// steps over it. Whatever zooms, sizes or replaces the picture, part of it
// shows, the other windows hold still, and a new picture shows at 100 % from
// its top-left corner.

#include "frame/MDIForm1.h"
#include "support/FreshProgram.h"
#include "support/TestPictures.h"
#include "windows/dialogs/Form2.h"
#include "windows/dialogs/Form3.h"
#include "windows/dialogs/Form4.h"
#include "windows/dialogs/Form5.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <functional>

namespace {

class Workspace : public FreshProgram {};

TEST_F(Workspace, ScrolledAwayImageWindowClosedLeavesTheOriginForTheNext)
{
    MDIForm1& main = Window<MDIForm1>();
    QScrollBar* across = main.ClientArea->horizontalScrollBar();
    QScrollBar* down = main.ClientArea->verticalScrollBar();
    ASSERT_TRUE(pc().Resize("Size", QSize(3000, 2500)));
    // The image window follows the canvas past the workspace.
    ASSERT_TRUE(QTest::qWaitFor([&] { return across->maximum() > 0 && down->maximum() > 0; }));
    across->setValue(across->maximum());
    down->setValue(down->maximum());

    main.mnuEx_Click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(across->maximum(), 0);
    EXPECT_EQ(down->maximum(), 0);

    main.Command1->click();
    EXPECT_EQ(Window<Form1>().Left(), 0);
    EXPECT_EQ(Window<Form1>().Top(), 0);
}

// A notch scrolls three lines of 20 pixels, whatever the size of the windows
// inside; fine steps add up to it, a touchpad's pixels are taken as they come.
TEST_F(Workspace, TheWheelScrollsThreeLinesANotch)
{
    MDIForm1& main = Window<MDIForm1>();
    QScrollBar* across = main.ClientArea->horizontalScrollBar();
    QScrollBar* down = main.ClientArea->verticalScrollBar();
    ASSERT_TRUE(pc().Resize("Size", QSize(4000, 3000)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return across->maximum() > 1000 && down->maximum() > 1000; }));
    struct Case {
        const char* what;
        QPoint angle, pixels;
        Qt::KeyboardModifiers mods;
        int turns;
        QPoint scrolled;
    };
    const Case cases[] = {
        {"a notch towards the user", {0, -120}, {}, Qt::NoModifier, 1, {0, 60}},
        {"a notch away", {0, 120}, {}, Qt::NoModifier, 1, {0, -60}},
        {"three notches", {0, -120}, {}, Qt::NoModifier, 3, {0, 180}},
        {"Shift and a notch", {0, -120}, {}, Qt::ShiftModifier, 1, {60, 0}},
        {"a tilt to the right", {-120, 0}, {}, Qt::NoModifier, 1, {60, 0}},
        {"eight fine steps of a smooth wheel", {0, -15}, {}, Qt::NoModifier, 8, {0, 60}},
        {"a touchpad's pixels", {0, -56}, {0, -7}, Qt::NoModifier, 1, {0, 7}},
        {"Ctrl and a notch", {0, -120}, {}, Qt::ControlModifier, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        across->setValue(500);
        down->setValue(500);
        for (int i = 0; i < c.turns; ++i) {
            QWheelEvent turn(QPointF(300, 200), main.ClientArea->mapToGlobal(QPointF(300, 200)),
                             c.pixels, c.angle, Qt::NoButton, c.mods, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(main.ClientArea->viewport(), &turn);
        }
        EXPECT_EQ(QPoint(across->value(), down->value()) - QPoint(500, 500), c.scrolled) << c.what;
    }
}

class PictureInView : public ActiveProgram
{
protected:
    static MDIForm1& main() { return Window<MDIForm1>(); }
    static Canvas& view() { return *Window<Form1>().Pc; }
    static QWidget* viewport() { return main().ClientArea->viewport(); }
    static void key(QKeyCombination k) { QTest::keyClick(&main(), k.key(), k.keyboardModifiers()); }
    static void scrollToEnds()
    {
        for (QScrollBar* bar : {main().ClientArea->horizontalScrollBar(), main().ClientArea->verticalScrollBar()})
            bar->setValue(bar->maximum());
    }
    // What shows of the canvas, in the viewport's pixels.
    static QRect shown()
    {
        return QRect(view().mapTo(viewport(), QPoint()), view().size()) & viewport()->rect();
    }
    // The picture point shown at a pixel of the viewport.
    static QPointF pictureAt(QPoint at)
    {
        const ViewScale s = view().scale();
        return (QPointF(view().mapFrom(viewport(), at)) + QPointF(0.5, 0.5)) * s.den / s.num;
    }
    static QString where()
    {
        const QRect r = shown();
        const ViewScale s = view().scale();
        return QString("%1 x %2 shows at %3, %4; %5/%6; the window at %7, %8")
            .arg(r.width()).arg(r.height()).arg(r.left()).arg(r.top()).arg(s.num).arg(s.den)
            .arg(Window<Form1>().parentWidget()->x()).arg(Window<Form1>().parentWidget()->y());
    }
};

TEST_F(PictureInView, PartOfThePictureShowsAfterEveryChange)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("photo.bmp");
    ASSERT_TRUE(MixedPicture(1600, 1000, 4).save(file));
    // Besides showing: a zoom about the middle keeps the picture point there;
    // a new picture shows at 100 % from its top-left corner.
    enum Also { Nothing, Pinned, Fresh };
    struct Case {
        const char* what;
        std::function<void()> before, act;
        Also also;
    };
    const auto large = [] { ASSERT_TRUE(pc().Resize("Size", QSize(4000, 3000))); };
    const Case cases[] = {
        {"400 %, scrolled right, then Ctrl+0",
         [&] {
             large();
             key(Qt::CTRL | Qt::Key_9);
             for (int i = 0; i < 8; ++i)
                 key(Qt::CTRL | Qt::Key_Plus);
             QScrollBar* across = main().ClientArea->horizontalScrollBar();
             across->setValue(across->value() + 10 * across->singleStep() + 200);
         },
         [] { key(Qt::CTRL | Qt::Key_0); }, Pinned},
        {"3 %, scrolled, then Ctrl++", [&] {
             large();
             key(Qt::CTRL | Qt::Key_0);
             scrollToEnds();
             Window<Form1>().Zoom(ViewSteps[0].scale, {}, {});
         },
         [] { key(Qt::CTRL | Qt::Key_Plus); }, Pinned},
        {"a smaller size, scrolled to the far corner",
         [&] { large(); Window<Form1>().Timer1_Timer(); scrollToEnds(); },
         [] { ASSERT_TRUE(pc().Resize("Size", QSize(300, 200))); Window<Form1>().Timer1_Timer(); },
         Nothing},
        {"Undo of a larger size, scrolled to the far corner",
         [&] { large(); Window<Form1>().Timer1_Timer(); scrollToEnds(); },
         [] { ASSERT_TRUE(pc().Undo()); Window<Form1>().Timer1_Timer(); }, Nothing},
        {"Redo of a smaller size, scrolled",
         [&] {
             large();
             ASSERT_TRUE(pc().Resize("Size", QSize(300, 200)));
             ASSERT_TRUE(pc().Undo());
             Window<Form1>().Timer1_Timer();
             scrollToEnds();
         },
         [] { ASSERT_TRUE(pc().Redo()); Window<Form1>().Timer1_Timer(); }, Nothing},
        {"New after Ctrl+9 and Ctrl+0",
         [&] { large(); key(Qt::CTRL | Qt::Key_9); key(Qt::CTRL | Qt::Key_0); },
         [] {
             Form3& dialog = Window<Form3>();
             dialog.WiS->setValue(1024);
             dialog.HeS->setValue(768);
             dialog.Command1_Click();
         },
         Fresh},
        {"Open, scrolled at 25 %",
         [&] { large(); Window<Form1>().Zoom(ViewSteps[3].scale, {}, {}); scrollToEnds(); },
         [&] { main().OpenPicture(file); }, Fresh},
        {"Paste, scrolled at 200 %",
         [&] { large(); Window<Form1>().Zoom(ViewSteps[9].scale, {}, {}); scrollToEnds(); },
         [] {
             // As another program offers it: a PNG file's bytes.
             QByteArray png;
             QBuffer buffer(&png);
             buffer.open(QIODevice::WriteOnly);
             MixedPicture(640, 480, 2).save(&buffer, "png");
             auto* data = new QMimeData;
             data->setData("image/png", png);
             QGuiApplication::clipboard()->setMimeData(data);
             main().keyPaste_Press();
         },
         Fresh},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before();
        // The middle of what shows of the picture: where a zoom by the keys pins it.
        const QPoint middle = shown().center();
        const QPointF before = pictureAt(middle);
        const ViewScale from = view().scale();
        c.act();
        ASSERT_TRUE(WorkEnded()); // the long work of a large picture
        const QRect part = shown();
        EXPECT_TRUE(part.width() >= std::min(view().width(), 16) &&
                    part.height() >= std::min(view().height(), 16))
            << where();
        if (c.also == Fresh) {
            EXPECT_EQ(view().scale(), ViewScale()) << where();
            EXPECT_EQ(Window<Form1>().parentWidget()->pos(), QPoint()) << where();
            EXPECT_EQ(main().ClientArea->horizontalScrollBar()->value(), 0);
            EXPECT_EQ(main().ClientArea->verticalScrollBar()->value(), 0);
        } else if (c.also == Pinned) {
            // Within a screen pixel of the scale it leaves or takes.
            const QPointF after = pictureAt(middle);
            const ViewScale to = view().scale();
            const double pixel = std::max({1.0, double(from.den) / from.num, double(to.den) / to.num});
            EXPECT_NEAR(after.x(), before.x(), pixel) << where();
            EXPECT_NEAR(after.y(), before.y(), pixel) << where();
        }
        TearDown();
        SetUp();
    }
}

// A dialog stays where it shows while the image window zooms and shrinks in a
// scrolled workspace.
TEST_F(PictureInView, OtherWindowsHoldStill)
{
    ASSERT_TRUE(pc().Resize("Size", QSize(4000, 3000)));
    Window<Form1>().Timer1_Timer();
    QWidget* dialog = Window<Form2>().parentWidget();
    scrollToEnds();
    const QPoint at = dialog->mapToGlobal(QPoint());
    key(Qt::CTRL | Qt::Key_Minus);
    EXPECT_EQ(dialog->mapToGlobal(QPoint()), at);
    ASSERT_TRUE(pc().Resize("Size", QSize(100, 100)));
    Window<Form1>().Timer1_Timer();
    EXPECT_EQ(dialog->mapToGlobal(QPoint()), at);
}

// Each dialog opens wholly inside the workspace, and stays where it shows as
// the picture scrolls.
TEST_F(PictureInView, DialogsOpenInsideTheWorkspaceAndStayAsThePictureScrolls)
{
    ASSERT_TRUE(pc().Resize("Size", QSize(3000, 2000)));
    Window<Form1>().Timer1_Timer();
    main().ClientArea->horizontalScrollBar()->setValue(700);
    const std::function<QWidget*()> dialogs[] = {
        [] { main().Command8_Click(); return static_cast<QWidget*>(&Window<Form4>()); },
        [] { return static_cast<QWidget*>(&Window<Form3>()); },
        [] { return static_cast<QWidget*>(&Window<Form2>()); },
        [] { main().Pal1_Click(); return static_cast<QWidget*>(&Window<Form5>()); },
    };
    for (const auto& open : dialogs) {
        QWidget* frame = open()->parentWidget();
        SCOPED_TRACE(frame->windowTitle());
        EXPECT_TRUE(viewport()->rect().contains(frame->geometry()))
            << frame->x() << ", " << frame->y() << ", " << frame->width() << " x " << frame->height();
        const QPoint at = frame->mapToGlobal(QPoint());
        const QPoint picture = view().mapToGlobal(QPoint());
        QScrollBar* down = main().ClientArea->verticalScrollBar();
        down->setValue(down->value() + 300);
        EXPECT_EQ(view().mapToGlobal(QPoint()), picture - QPoint(0, 300));
        EXPECT_EQ(frame->mapToGlobal(QPoint()), at);
    }
}

} // namespace
