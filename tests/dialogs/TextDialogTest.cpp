// The text dialog: "Ok" stamps the text's pure black pixels onto the image in
// the primary colour at the chosen position, and nothing else.

#include "frame/MDIForm1.h"
#include "support/FreshProgram.h"
#include "support/Pixels.h"
#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/dialogs/Form4.h"
#include "windows/image/Form1.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QMdiArea>
#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <utility>

namespace {


// Stamps text through the dialog's fields and "Ok", then compares sets of pixel coordinates found
// by colour. The set-up opens the dialog from the frame, greys the canvas and makes the primary
// swatch red, so red pixels are the ink. Most tests go through stamp(), which clears the canvas
// first; a test that calls click() directly stamps over what is already there. The canvas, the
// swatch and the dialog's bars are shared state, and bar values last from one stamp to the next
// within a test.
constexpr ColorValue Grey = RGB(200, 200, 200);
constexpr ColorValue Red = RGB(255, 0, 0);
constexpr ColorValue Blue = RGB(0, 0, 255);

// Moves the ink and drops what passes the right or bottom edge, as a stamp cut by the canvas
// would. The other two edges are not checked, so dx and dy must not be negative.
Pixels shifted(const Pixels& pixels, int dx, int dy, int width, int height)
{
    Pixels moved;
    for (const auto& [x, y] : pixels)
        if (x + dx < width && y + dy < height)
            moved.insert({x + dx, y + dy});
    return moved;
}

// Counts rows from the highest to the lowest ink, both included: rows 3 to 10 give 8. An empty set
// gives a large negative number, so a check for a minimum height fails on it.
int inkHeight(const Pixels& ink)
{
    int top = 1 << 20, bottom = -1;
    for (const auto& p : ink) {
        top = std::min(top, p.second);
        bottom = std::max(bottom, p.second);
    }
    return bottom - top + 1;
}

class TextDialog : public FreshProgram
{
protected:
    void SetUp() override
    {
        FreshProgram::SetUp();
        Window<MDIForm1>().Command8_Click();
        pc().setBackColor(Grey);
        Window<MDIForm1>().Settings.setColor(DrawingSettings::Primary, Red);
    }
    static Form4& dialog() { return Window<Form4>(); }
    // Stamps text at a position on a fresh grey canvas; answers the stamped pixels.
    static Pixels stamp(const QString& text, int left = 0, int top = 0)
    {
        pc().setBackColor(Grey);
        dialog().Text1->setText(text);
        dialog().WiS->setValue(left);
        dialog().HeS->setValue(top);
        dialog().Command1->click();
        EXPECT_EQ(PixelsOf(pc(), Red).size() + PixelsOf(pc(), Grey).size(),
                  size_t(pc().Image().width()) * pc().Image().height())
            << "a stamp leaves only the primary colour";
        return PixelsOf(pc(), Red);
    }
};

TEST_F(TextDialog, OpensWithItsDesignValues)
{
    Form4& d = dialog();
    EXPECT_EQ(d.Caption(), "Text");
    EXPECT_EQ(d.Frame1->title(), "Text");
    EXPECT_EQ(d.Frame2->title(), "Size");
    EXPECT_EQ(d.Frame3->title(), "Left,Top");
    EXPECT_EQ(d.Text1->text(), "...");
    struct Bar {
        QScrollBar* bar;
        int minimum, maximum, value;
    } bars[] = {{d.FSize, 8, 72, 8}, {d.WiS, 0, 1024, 0}, {d.HeS, 0, 768, 0}};
    for (const Bar& b : bars) {
        EXPECT_EQ(b.bar->minimum(), b.minimum);
        EXPECT_EQ(b.bar->maximum(), b.maximum);
        EXPECT_EQ(b.bar->value(), b.value);
        EXPECT_EQ(b.bar->orientation(), Qt::Horizontal);
    }
    // As the bars open on their values without a change, nothing has written the labels yet.
    EXPECT_TRUE(d.Label1->text().isEmpty());
    EXPECT_TRUE(d.Label2->text().isEmpty());
    EXPECT_EQ(d.Command1->text(), "Ok");
    EXPECT_EQ(d.Command2->text(), "Cansel");
    // The face every set-up machine has, so a stamp looks the same everywhere.
    EXPECT_EQ(QFontInfo(QFont("DejaVu Sans")).family(), "DejaVu Sans");
}

TEST_F(TextDialog, StampSitsAtTheChosenPosition)
{
    const Pixels origin = stamp("Hi");
    ASSERT_FALSE(origin.empty());
    int left = 1 << 20, top = 1 << 20, bottom = -1;
    for (const auto& [x, y] : origin) {
        left = std::min(left, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    // Small bounds rather than exact ones, because a glyph's ink starts a little inside its cell
    // by an amount that depends on the font.
    EXPECT_LE(left, 2);
    EXPECT_LE(top, 4);
    EXPECT_LE(bottom, 16); // rows 0 to 2 x FSize are copied

    // The last two are cut by the canvas: from top 187 only text rows 0 to 12 fit, and from left
    // 195 only columns 0 to 4.
    struct Case {
        int left, top;
    } cases[] = {{50, 40}, {1, 0}, {0, 187}, {195, 120}};
    for (const Case& c : cases)
        EXPECT_EQ(stamp("Hi", c.left, c.top), shifted(origin, c.left, c.top, 200, 200))
            << "at " << c.left << ", " << c.top;
}

TEST_F(TextDialog, NothingToStampChangesNothing)
{
    struct Case {
        QString text;
        int left, top;
    } cases[] = {{"", 0, 0}, {"    ", 10, 10}, {"Hi", 1024, 768}, {"Hi", 200, 0}, {"Hi", 0, 200}};
    for (const Case& c : cases)
        EXPECT_TRUE(stamp(c.text, c.left, c.top).empty())
            << '"' << c.text << "\" at " << c.left << ", " << c.top;
}

TEST_F(TextDialog, EachOkStampsAgainInThePrimaryColourOfThatMoment)
{
    const Pixels first = stamp("Tintora");
    dialog().Command1->click();
    EXPECT_EQ(PixelsOf(pc(), Red), first);

    Window<MDIForm1>().Settings.setColor(DrawingSettings::Primary, Blue);
    dialog().Command1->click();
    EXPECT_EQ(PixelsOf(pc(), Blue), first);
    EXPECT_TRUE(PixelsOf(pc(), Red).empty());
    EXPECT_TRUE(IsLoaded<Form4>());
}

TEST_F(TextDialog, LongTextIsCutAtTheSurfaceEdge)
{
    // Widens the canvas past its usual 200, so that the surface and not the canvas is what cuts
    // the text.
    ASSERT_TRUE(pc().Resize("Size", QSize(600, 200)));
    const Pixels ink = stamp(QString(80, 'W'));
    int right = -1;
    for (const auto& p : ink)
        right = std::max(right, p.first);
    // Shows that the text really ran far to the right; without ink right stays -1 and fails here.
    EXPECT_GE(right, 320);
    EXPECT_LT(right, dialog().width()); // the surface is the dialog's own size
}

TEST_F(TextDialog, FontSizeFollowsTheBarOnlyWhenItsThumbIsLetGo)
{
    const int small = inkHeight(stamp("H"));
    EXPECT_GE(small, 6);

    dialog().FSize->setSliderDown(true);
    dialog().FSize->setSliderPosition(32);
    EXPECT_EQ(inkHeight(stamp("H")), small) << "the thumb is still held";
    // Letting go turns the thumb's position into the bar's value, and only then does the font
    // change.
    dialog().FSize->setSliderDown(false);
    EXPECT_EQ(dialog().FSize->value(), 32);
    // From 8 to 32 is four times the size; three leaves room for rounding to whole pixels.
    EXPECT_GE(inkHeight(stamp("H")), 3 * small);
}

TEST_F(TextDialog, LabelsFollowThePositionBars)
{
    Form4& d = dialog();
    d.WiS->setValue(120);
    d.HeS->setValue(33);
    EXPECT_EQ(d.Label1->text(), "120");
    EXPECT_EQ(d.Label2->text(), "33");

    // While a thumb is dragged the label shows where it is.
    d.WiS->setSliderDown(true);
    // Moves the held thumb; the bars keep these positions as their values once released, which is
    // checked at the end.
    d.WiS->setSliderPosition(700);
    EXPECT_EQ(d.Label1->text(), "700");
    d.WiS->setSliderDown(false);
    d.HeS->setSliderDown(true);
    d.HeS->setSliderPosition(5);
    EXPECT_EQ(d.Label2->text(), "5");
    d.HeS->setSliderDown(false);
    EXPECT_EQ(d.WiS->value(), 700);
    EXPECT_EQ(d.HeS->value(), 5);
    EXPECT_EQ(d.Label1->text(), "700");
}

TEST_F(TextDialog, CanselDoesNothing)
{
    dialog().Text1->setText("Hi");
    // A deep copy, so that drawing on the canvas could not change the image compared with.
    const QImage before = pc().Image().copy();
    dialog().Command2->click();
    // This button leaves the dialog open.
    EXPECT_TRUE(IsLoaded<Form4>());
    EXPECT_EQ(pc().Image(), before);
}

TEST_F(TextDialog, ClosedImageWindowComesBackOnlyForInk)
{
    Window<Form1>().Unload();
    dialog().Text1->setText("   ");
    dialog().Command1->click();
    // A stamp without ink must not load the image window again.
    EXPECT_FALSE(IsLoaded<Form1>());

    dialog().Text1->setText("Hi");
    dialog().Command1->click();
    ASSERT_TRUE(IsLoaded<Form1>());
    // The window comes back with a new canvas of the standard size, not greyed by the set-up, so
    // only the presence of red is checked.
    EXPECT_EQ(pc().Image().size(), QSize(200, 200));
    EXPECT_FALSE(PixelsOf(pc(), Red).empty());
}

// The canvas pixels that show in the colour on the screen, at 100 %.
Pixels ShownIn(ColorValue colour)
{
    const QImage screen = Window<Form1>().Pc->grab().toImage().convertToFormat(QImage::Format_RGB32);
    Pixels found;
    for (int y = 0; y < screen.height(); ++y)
        for (int x = 0; x < screen.width(); ++x)
            if (FromRgb32(screen.pixel(x, y)) == colour)
                found.insert({x, y});
    return found;
}

// While the dialog is open the view shows the text where "Ok" will put it,
// following the text, the bars and their thumbs; the picture and its history
// stay as they are until "Ok". "Cansel" and closing take it away.
TEST_F(TextDialog, ThePreviewShowsWhereOkWillPutTheText)
{
    Form4& d = dialog();
    const QString step = pc().history()->undoName();
    const auto untouched = [&] { return PixelsOf(pc(), Red).empty() && pc().history()->undoName() == step; };
    d.ShowPreview(); // the primary colour was set after the dialog opened
    EXPECT_FALSE(ShownIn(Red).empty()) << "the three dots at the corner";
    EXPECT_TRUE(untouched());

    d.Text1->setText("Hi");
    d.FSize->setValue(20);
    d.WiS->setValue(50);
    d.HeS->setValue(40);
    const Pixels preview = ShownIn(Red);
    ASSERT_FALSE(preview.empty());
    EXPECT_TRUE(untouched());
    // Where the thumb is dragged to, before it is let go.
    d.WiS->setSliderDown(true);
    d.WiS->setSliderPosition(70);
    EXPECT_EQ(ShownIn(Red), shifted(preview, 20, 0, 200, 200));
    d.WiS->setSliderDown(false);
    d.WiS->setValue(50);
    EXPECT_EQ(ShownIn(Red), preview);

    // At 200 % each of the text's pixels is a square of 2 x 2.
    Window<Form1>().Zoom({2, 1}, {}, {});
    Pixels squares;
    for (const auto& [x, y] : preview)
        for (const auto& p : RectPixels(2 * x, 2 * y, 2 * x + 1, 2 * y + 1))
            squares.insert(p);
    EXPECT_EQ(ShownIn(Red), squares);
    Window<Form1>().Zoom({1, 1}, {}, {});

    d.Command2->click();
    EXPECT_TRUE(ShownIn(Red).empty()) << "Cansel takes the preview away";
    EXPECT_TRUE(IsLoaded<Form4>());
    d.HeS->setValue(41);
    EXPECT_EQ(ShownIn(Red), shifted(preview, 0, 1, 200, 200)) << "a change brings it back";
    d.HeS->setValue(40);
    d.Command1->click();
    EXPECT_EQ(PixelsOf(pc(), Red), preview) << "Ok puts the text where it showed";
    EXPECT_EQ(pc().history()->undoName(), "Text");

    ASSERT_TRUE(pc().Undo());
    d.Unload();
    EXPECT_TRUE(ShownIn(Red).empty()) << "closing takes the preview away";
}

// Typing replaces the text as the dialog opens and whenever the text box
// takes the keys again, by Tab or by a click.
TEST_F(TextDialog, TypingReplacesTheText)
{
    Window<MDIForm1>().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window<MDIForm1>()));
    QLineEdit* text = dialog().Text1;
    ASSERT_TRUE(QTest::qWaitFor([text] { return text->hasFocus(); }));
    QTest::keyClicks(text, "Hello");
    EXPECT_EQ(text->text(), "Hello");
    QTest::keyClick(text, Qt::Key_Tab);
    ASSERT_TRUE(dialog().FSize->hasFocus());
    QTest::keyClick(dialog().FSize, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(QTest::qWaitFor([text] { return text->hasSelectedText(); }));
    QTest::keyClicks(text, "Tab");
    EXPECT_EQ(text->text(), "Tab");
    dialog().WiS->setFocus();
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(5, text->height() / 2));
    ASSERT_TRUE(QTest::qWaitFor([text] { return text->selectedText() == "Tab"; }));
    QTest::keyClicks(text, "Click");
    EXPECT_EQ(text->text(), "Click");
}

// At 100 % on a large picture the dialog opens where it covers none of the
// place its text goes, wholly inside the workspace; after "Ok" a text out of
// sight is brought into sight, clear of the dialog.
TEST_F(TextDialog, TheTextLandsWhereItShows)
{
    dialog().Unload();
    ASSERT_TRUE(pc().Resize("Size", QSize(3000, 2000)));
    Window<Form1>().Timer1_Timer();
    Form4& d = dialog();
    QWidget* viewport = Window<MDIForm1>().ClientArea->viewport();
    QWidget* frame = d.parentWidget();
    const Canvas& view = *Window<Form1>().Pc;
    const auto onScreen = [&](const QRect& picture) {
        return QRect(view.mapTo(viewport, picture.topLeft()), picture.size());
    };
    EXPECT_FALSE(frame->geometry().intersects(onScreen(d.TextPlace())));
    EXPECT_TRUE(viewport->rect().contains(frame->geometry()));

    for (QScrollBar* bar : {Window<MDIForm1>().ClientArea->horizontalScrollBar(),
                            Window<MDIForm1>().ClientArea->verticalScrollBar()})
        bar->setValue(bar->maximum());
    const QPoint dialogAt = frame->mapToGlobal(QPoint());
    ASSERT_FALSE(viewport->rect().intersects(onScreen(QRect(10, 10, 30, 20))));
    d.Text1->setText("Hi");
    d.WiS->setValue(10);
    d.HeS->setValue(10);
    d.Command1->click();
    const Pixels ink = PixelsOf(pc(), Red);
    ASSERT_FALSE(ink.empty());
    QRect stamped;
    for (const auto& [x, y] : ink)
        stamped |= QRect(x, y, 1, 1);
    EXPECT_TRUE(viewport->rect().contains(onScreen(stamped)));
    EXPECT_FALSE(frame->geometry().intersects(onScreen(stamped)));
    EXPECT_EQ(frame->mapToGlobal(QPoint()), dialogAt) << "the dialog stays where it was";
}

// The dialog is white with black writing whatever the desktop's colours: under
// a dark palette every frame caption and value label is still drawn black on
// white, while its text box and buttons keep the desktop's colours.
TEST(TextDialogColours, BlackOnWhiteUnderADarkPalette)
{
    const QPalette desktop = QApplication::palette();
    QPalette dark;
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::AlternateBase})
        dark.setColor(role, QColor(40, 40, 40));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::BrightText})
        dark.setColor(role, QColor(235, 235, 235));
    QApplication::setPalette(dark);
    Window<Form1>();
    Form4& text = Window<Form4>();
    text.WiS->setValue(120);
    text.HeS->setValue(7);
    const QImage shot = text.grab().toImage();

    const auto captionRect = [&text](QGroupBox* frame) {
        QStyleOptionGroupBox option;
        option.initFrom(frame);
        option.text = frame->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect r = frame->style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                       QStyle::SC_GroupBoxLabel, frame);
        return r.translated(frame->mapTo(&text, QPoint()));
    };
    const std::pair<const char*, QRect> writing[] = {
        {"Text", captionRect(text.Frame1)},
        {"Size", captionRect(text.Frame2)},
        {"Left,Top", captionRect(text.Frame3)},
        {"120", text.Label1->geometry().translated(text.Frame3->pos()).adjusted(2, 2, -2, -2)},
        {"7", text.Label2->geometry().translated(text.Frame3->pos()).adjusted(2, 2, -2, -2)},
    };
    for (const auto& [what, area] : writing) {
        int ink = 0, paper = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const int grey = qGray(shot.pixel(x, y));
                ink += grey < 64;
                paper += grey > 200;
            }
        EXPECT_GT(ink, 5) << what << ": no dark writing";
        EXPECT_GT(paper, ink) << what << ": not on white";
    }
    EXPECT_EQ(text.Text1->palette().color(QPalette::Base), QColor(40, 40, 40));
    EXPECT_EQ(text.Command1->palette().color(QPalette::ButtonText), QColor(235, 235, 235));
    Window<MDIForm1>().mnuEnd_Click();
    QApplication::setPalette(desktop);
}

} // namespace
