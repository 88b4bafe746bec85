// The palette dialog: presses and drags on its picture set the swatches, a
// drag beyond the picture takes the nearest edge pixel, and "Ok" closes it.

#include "frame/MDIForm1.h"
#include "support/FreshProgram.h"
#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/controls/CrossHair.h"
#include "windows/controls/Swatch.h"
#include "windows/dialogs/Form5.h"
#include "windows/image/Form1.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Drives the palette dialog both through its handlers and through real mouse events, then reads
// the result from two swatches on the frame. The dialog keeps no picked colour that the tests look
// at: button 1 writes the back colour of Pal1, button 2 that of Pal2. Handlers take positions in
// twips, 15 to a pixel, while images are read in pixels. Grey and Olive are the swatches' starting
// colours, so a swatch still holding its own shows that nothing was picked for it.
constexpr ColorValue Grey = RGB(100, 100, 100);
constexpr ColorValue Olive = RGB(120, 130, 10);

class PaletteDialog : public FreshProgram
{
protected:
    void SetUp() override
    {
        FreshProgram::SetUp();
        Window<MDIForm1>().Pal1_Click();
        resetSwatches();
    }
    static void resetSwatches()
    {
        Window<MDIForm1>().Settings.setColor(DrawingSettings::Primary, Grey);
        Window<MDIForm1>().Settings.setColor(DrawingSettings::Secondary, Olive);
    }
    static ColorValue primary() { return Window<MDIForm1>().Settings.color(DrawingSettings::Primary); }
    static ColorValue secondary() { return Window<MDIForm1>().Settings.color(DrawingSettings::Secondary); }
    static ColorValue picturePixel(int x, int y)
    {
        return FromRgb32(Window<Form5>().Picture1->picture().Image().pixel(x, y));
    }
};

// The warnings Qt writes while one lives, such as those of a text whose
// placeholders and arguments do not match.
class QtWarnings
{
public:
    QtWarnings()
    {
        warnings().clear();
        previous = qInstallMessageHandler(note);
    }
    ~QtWarnings() { qInstallMessageHandler(previous); }
    const std::vector<std::string>& written() const { return warnings(); }

private:
    static std::vector<std::string>& warnings()
    {
        static std::vector<std::string> all;
        return all;
    }
    static void note(QtMsgType type, const QMessageLogContext&, const QString& message)
    {
        if (type != QtDebugMsg && type != QtInfoMsg)
            warnings().push_back(message.toStdString());
    }
    QtMessageHandler previous;
};

TEST_F(PaletteDialog, PressSetsTheSwatchOfItsButton)
{
    // Positions are twips: 75, 3300 is pixel 5, 220, and 2835, 3390 is pixel 189, 226 of a picture
    // 190 by 227.
    struct Case {
        int button;
        float x, y;
        ColorValue primary, secondary;
    } cases[] = {
        {1, 0, 0, RGB(255, 0, 0), Olive},                // top-left: pure red
        {2, 75, 3300, Grey, RGB(255, 255, 255)},          // first block of the lower row
        {1, 2835, 3390, RGB(212, 208, 200), Olive},      // the last pixel: face colour
        {2, 87 * 15, 220 * 15, Grey, RGB(0, 0, 255)},    // seventh block of the lower row
        {1, 57 * 15, 0, RGB(51, 255, 0), Olive},         // hue column 18 of 60
        {4, 0, 0, Grey, Olive},                          // the middle button picks nothing
    };
    for (const Case& c : cases) {
        // Without this reset a colour picked by the case before would hide a press that wrote to
        // the wrong swatch.
        resetSwatches();
        Window<Form5>().Picture1_MouseDown(c.button, 0, c.x, c.y);
        EXPECT_EQ(primary(), c.primary) << "button " << c.button << " at " << c.x << ", " << c.y;
        EXPECT_EQ(secondary(), c.secondary)
            << "button " << c.button << " at " << c.x << ", " << c.y;
    }
    EXPECT_TRUE(IsLoaded<Form5>());
}

TEST_F(PaletteDialog, DragBeyondThePictureTakesTheNearestEdgePixel)
{
    // x and y are twips, px and py the pixel expected. 5000 / 15 is 333, which is held to column
    // 189; 2850, 3405 is exactly the picture's size, one past the last pixel, and comes back to
    // 189, 226. 1507 lies inside pixel 100, so the fraction is dropped.
    struct Case {
        float x, y;
        int px, py;
    } cases[] = {
        {5000, 30, 189, 2},    {-500, 3300, 0, 220}, {1500, -500, 100, 0}, {1500, 9000, 100, 226},
        {-1, -1, 0, 0},        {2850, 3405, 189, 226}, {2835, 3390, 189, 226}, {1507, 1507, 100, 100},
    };
    for (const Case& c : cases) {
        for (int button : {1, 2}) {
            resetSwatches();
            Window<Form5>().Picture1_MouseMove(button, 0, c.x, c.y);
            // Reading the expected colour from the picture itself tests only the choice of pixel;
            // the fixed colours after the loop tie that to known values.
            const ColorValue expected = picturePixel(c.px, c.py);
            EXPECT_EQ(button == 1 ? primary() : secondary(), expected)
                << "button " << button << " at " << c.x << ", " << c.y;
            EXPECT_EQ(button == 1 ? secondary() : primary(), button == 1 ? Olive : Grey);
        }
    }
    // Far beyond the right edge level with the top cell row: the last hue column.
    Window<Form5>().Picture1_MouseMove(1, 0, 90000, 15);
    // 90000 / 15 is column 6000, held to 189, in row 1.
    EXPECT_EQ(primary(), RGB(255, 0, 26));
    // Above the picture: row 0; left of it: column 0.
    Window<Form5>().Picture1_MouseMove(2, 0, 0, -3000);
    EXPECT_EQ(secondary(), RGB(255, 0, 0));
}

TEST_F(PaletteDialog, OtherButtonSetsPickNothing)
{
    // The argument of a move is the set of held buttons, so 3 is left and right together: a drag
    // picks only when the set is exactly 1 or exactly 2.
    for (int buttons : {0, 3, 4, 5, 7}) {
        Window<Form5>().Picture1_MouseMove(buttons, 0, 15, 15);
        EXPECT_EQ(primary(), Grey) << "buttons " << buttons;
        EXPECT_EQ(secondary(), Olive) << "buttons " << buttons;
    }
}

TEST_F(PaletteDialog, MouseOnThePictureReachesTheHandlers)
{
    Canvas* picture = Window<Form5>().Picture1;
    // Positions here are widget pixels, so this also covers the way from pixels to the handlers'
    // twips. sendEvent delivers at once, which lets the swatch be read on the next line.
    auto send = [picture](QEvent::Type type, QPointF at, Qt::MouseButton button,
                          Qt::MouseButtons held) {
        QMouseEvent event(type, at, picture->mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(picture, &event);
    };
    send(QEvent::MouseButtonPress, QPointF(0, 0), Qt::RightButton, Qt::RightButton);
    EXPECT_EQ(secondary(), RGB(255, 0, 0));
    // A move names no button of its own; the drag is known only from the held set. Column 400 is
    // beyond the 190 pixels and takes the last one.
    send(QEvent::MouseMove, QPointF(400, 2), Qt::NoButton, Qt::RightButton);
    EXPECT_EQ(secondary(), RGB(255, 0, 26));
    send(QEvent::MouseButtonRelease, QPointF(400, 2), Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(primary(), Grey);
}

// The keyboard's way: with the picture focused (as it is once the dialog
// opens) the arrows move the cross-hair by a pixel, with Shift by ten, never
// off the picture; Space takes the colour under it as the primary colour,
// Shift+Space as the secondary; the label tells the colour there.
TEST_F(PaletteDialog, KeysMoveTheCrossHairAndPick)
{
    Window<MDIForm1>().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window<MDIForm1>()));
    Form5& palette = Window<Form5>();
    ASSERT_EQ(QApplication::focusWidget(), palette.Picture1);
    EXPECT_TRUE(palette.Cross->isVisible());
    struct Case {
        std::vector<QKeyCombination> keys;
        QPoint at;
        const char* picks; // "" none, "primary" or "secondary"
    };
    const auto times = [](int n, QKeyCombination key) { return std::vector<QKeyCombination>(n, key); };
    const auto join = [](std::vector<QKeyCombination> a, const std::vector<QKeyCombination>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const Case cases[] = {
        {{}, {0, 0}, ""},
        {join(times(3, Qt::Key_Right), times(2, Qt::Key_Down)), {3, 2}, ""},
        {{Qt::Key_Space}, {3, 2}, "primary"},
        {join(times(2, Qt::SHIFT | Qt::Key_Right), {Qt::SHIFT | Qt::Key_Down}), {23, 12}, ""},
        {{Qt::SHIFT | Qt::Key_Space}, {23, 12}, "secondary"},
        {{Qt::Key_Left, Qt::Key_Up}, {22, 11}, ""},
        {times(3, Qt::SHIFT | Qt::Key_Left), {0, 11}, ""},            // stops at the left edge
        {join(times(30, Qt::SHIFT | Qt::Key_Down), {Qt::Key_Space}), {0, 226}, "primary"},
        {join(times(20, Qt::SHIFT | Qt::Key_Right), {Qt::Key_Space}), {189, 226}, "primary"},
        {join(times(2, Qt::SHIFT | Qt::Key_Up), {Qt::SHIFT | Qt::Key_Space}), {189, 206},
         "secondary"},
    };
    ColorValue wantPrimary = primary(), wantSecondary = secondary();
    const QtWarnings warnings;
    for (const Case& c : cases) {
        for (QKeyCombination key : c.keys)
            QTest::keyClick(palette.Picture1, key.key(), key.keyboardModifiers());
        const std::string where = std::to_string(c.at.x()) + ", " + std::to_string(c.at.y());
        EXPECT_EQ(palette.Cross->pixel(), c.at) << where;
        const ColorValue under = picturePixel(c.at.x(), c.at.y());
        if (c.picks == std::string("primary"))
            wantPrimary = under;
        if (c.picks == std::string("secondary"))
            wantSecondary = under;
        EXPECT_EQ(primary(), wantPrimary) << where;
        EXPECT_EQ(secondary(), wantSecondary) << where;
        EXPECT_EQ(palette.CrossColor->text(), QString("%1, %2, %3")
                                                  .arg(int(RedOf(under)))
                                                  .arg(int(GreenOf(under)))
                                                  .arg(int(BlueOf(under))))
            << where;
        EXPECT_EQ(palette.Picture1->accessibleDescription(),
                  ColorText(QString("Cross-hair at %1: %2 (%3)").arg(QString::fromStdString(where)),
                            under));
    }
    EXPECT_EQ(warnings.written(), std::vector<std::string>{});
    // The swatch area's last pixel is the face colour; row 226 is white.
    EXPECT_EQ(primary(), RGB(212, 208, 200));
    // A press moves the cross-hair where it picked.
    palette.Picture1_MouseDown(2, 0, 50 * 15, 60 * 15);
    EXPECT_EQ(palette.Cross->pixel(), QPoint(50, 60));
    // Away from the picture it hides, and Enter is "Ok" there as anywhere.
    palette.Command1->setFocus();
    EXPECT_FALSE(palette.Cross->isVisible());
    EXPECT_EQ(palette.CrossColor->text(), "");
    palette.Picture1->setFocus();
    QTest::keyClick(palette.Picture1, Qt::Key_Return);
    EXPECT_FALSE(IsLoaded<Form5>());
}

TEST_F(PaletteDialog, OkClosesAndThePickedColoursStay)
{
    Form5* first = &Window<Form5>();
    Window<MDIForm1>().Pal2_Click(); // already open: nothing happens
    Window<MDIForm1>().Pal1_Click();
    // The same address means that the clicks on both swatches kept the open dialog and did not
    // build another.
    EXPECT_EQ(&Window<Form5>(), first);
    int palettes = 0;
    for (QMdiSubWindow* w : Window<MDIForm1>().ClientArea->subWindowList())
        palettes += w->widget() == first;
    EXPECT_EQ(palettes, 1);
    EXPECT_EQ(first->Caption(), "Palette");
    EXPECT_EQ(first->Picture1->picture().Image().size(), QSize(190, 227));
    // 190 pixels x 15 twips; the height is 227 x 15 = 3405.
    EXPECT_EQ(first->Picture1->picture().Width(), 2850);
    EXPECT_EQ(first->Picture1->picture().Height(), 3405);

    first->Picture1_MouseDown(1, 0, 0, 0);
    first->Picture1_MouseDown(2, 0, 75, 3300);
    EXPECT_EQ(first->Command1->text(), "Ok");
    first->Command1->click();
    EXPECT_FALSE(IsLoaded<Form5>());
    // The swatches belong to the frame, so the picks outlive the dialog; first is not used again
    // after the click that closed it.
    EXPECT_EQ(primary(), RGB(255, 0, 0));
    EXPECT_EQ(secondary(), RGB(255, 255, 255));
}

} // namespace
