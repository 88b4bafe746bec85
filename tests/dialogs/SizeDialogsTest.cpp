// The new image dialog and the image size dialog: their opening values, the
// labels following the bars, what "Ok" makes of the canvas, and both ways of
// cancelling leaving it alone.

#include "files/FileDialogs.h"

#include "windows/dialogs/Form2.h"
#include "windows/dialogs/Form3.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

namespace {

// Whether every pixel of the image has the colour.
bool AllPixels(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        // Reading rows as QRgb needs an image of 32 bits a pixel. The comparison covers the alpha
        // byte too, so a colour made with qRgb matches only opaque pixels. An image without pixels
        // passes.
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] != colour)
                return false;
    }
    return true;
}

// Qt holds back deleteLater until control returns to an event loop, which a test body does not do
// by itself. This delivers the waiting deletions at once, for all objects, so a closed dialog is
// gone before the test asks about it or opens the next one.
void ForgetClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class NewImage : public FreshProgram {};

TEST_F(NewImage, OpensWithItsDesignValues)
{
    Form3& d = Window<Form3>();
    EXPECT_EQ(d.Caption(), "New File");
    EXPECT_EQ(d.Frame2->title(), "Name");
    EXPECT_EQ(d.Frame1->title(), "Width,Heigth");
    EXPECT_EQ(d.Text1->text(), "Unname file");
    EXPECT_EQ(d.WiS->minimum(), 1);
    EXPECT_EQ(d.WiS->maximum(), 1024);
    EXPECT_EQ(d.WiS->value(), 1);
    EXPECT_EQ(d.HeS->minimum(), 2);
    EXPECT_EQ(d.HeS->maximum(), 768);
    EXPECT_EQ(d.HeS->value(), 2);
    EXPECT_EQ(d.WiS->orientation(), Qt::Horizontal);
    // The labels are written when a bar changes, and opening changes neither bar, so they start
    // empty although the bars hold 1 and 2.
    EXPECT_TRUE(d.Label1->text().isEmpty());
    EXPECT_TRUE(d.Label2->text().isEmpty());
    EXPECT_EQ(d.Command1->text(), "Ok");
    EXPECT_EQ(d.Command2->text(), "Cansel");
    EXPECT_EQ(d.Picture1->picture().BackColor(), RGB(255, 255, 255)); // highlighted text in the standard palette
}

TEST_F(NewImage, LabelsFollowTheBarsAndTheDraggedThumb)
{
    Form3& d = Window<Form3>();
    d.WiS->setValue(640);
    EXPECT_EQ(d.Label1->text(), "640");
    // Back at the opening value the label reads "1", not empty as it was on opening.
    d.WiS->setValue(1);
    EXPECT_EQ(d.Label1->text(), "1");
    d.HeS->setSliderDown(true);
    // With the slider down this acts as a drag, and the label has to follow before the thumb is
    // let go.
    d.HeS->setSliderPosition(300);
    EXPECT_EQ(d.Label2->text(), "300");
    d.HeS->setSliderDown(false);
    d.HeS->setValue(2);
    EXPECT_EQ(d.Label2->text(), "2");
}

// A null name leaves the text as it opened, so the caption becomes "Unname file"; an empty name is
// typed in and gives an empty caption. Expected sizes are pixels.
struct NewCase {
    const char* name;
    int width, height; // 0: leave the bar as it opened
    int expectedWidth, expectedHeight;
};

class NewImageOk : public FreshProgram, public testing::WithParamInterface<NewCase> {};

TEST_P(NewImageOk, NamesSizesAndFillsTheCanvas)
{
    const NewCase& c = GetParam();
    PaintPattern(pc(), 300, 100); // as after opening a picture
    Form3& d = Window<Form3>();
    if (c.name)
        d.Text1->setText(c.name);
    if (c.width)
        d.WiS->setValue(c.width);
    if (c.height)
        d.HeS->setValue(c.height);
    d.Command1->click();
    ForgetClosedWindows();
    EXPECT_FALSE(IsLoaded<Form3>());
    const QString caption = c.name ? c.name : "Unname file";
    EXPECT_EQ(Window<Form1>().Caption(), caption);
    EXPECT_EQ(Window<Form1>().parentWidget()->windowTitle(), caption); // its title bar's
    EXPECT_EQ(pc().Width(), c.expectedWidth * 15);
    EXPECT_EQ(pc().Height(), c.expectedHeight * 15);
    EXPECT_TRUE(AllPixels(pc().Image(), qRgb(255, 255, 255)));
}

// The first case takes both bars at their lowest, 1 by 2, and the last at their highest.
INSTANTIATE_TEST_SUITE_P(Cases, NewImageOk,
                         testing::Values(NewCase{nullptr, 0, 0, 1, 2},
                                         NewCase{"", 100, 50, 100, 50},
                                         NewCase{"Sky", 1024, 768, 1024, 768}));

// How the user leaves a dialog without "Ok".
enum class Leave { Cansel, CloseBox };

class NewImageCancel : public FreshProgram, public testing::WithParamInterface<Leave> {};

// All three fields are changed first, so that a dialog applying them on the way out would alter
// the picture or the caption.
TEST_P(NewImageCancel, ChangesNothing)
{
    PaintPattern(pc(), 120, 80);
    const QImage before = pc().Image();
    Form3& d = Window<Form3>();
    d.Text1->setText("Other");
    d.WiS->setValue(10);
    d.HeS->setValue(10);
    if (GetParam() == Leave::Cansel)
        d.Command2->click();
    else
        d.parentWidget()->close(); // the frame's close box
    ForgetClosedWindows();
    EXPECT_FALSE(IsLoaded<Form3>());
    EXPECT_EQ(pc().Image(), before);
    EXPECT_EQ(Window<Form1>().Caption(), "Image");
    // The next opening starts from the design values again.
    EXPECT_EQ(Window<Form3>().Text1->text(), "Unname file");
    // The earlier 10 is gone because this call opens a new dialog.
    EXPECT_EQ(Window<Form3>().WiS->value(), 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, NewImageCancel, testing::Values(Leave::Cansel, Leave::CloseBox));

class ImageSize : public FreshProgram {};

TEST_F(ImageSize, OpensOnTheCanvasSizeAndOkWithoutChangesKeepsIt)
{
    PaintPattern(pc(), 200, 200);
    const QImage before = pc().Image();
    Form2& d = Window<Form2>();
    EXPECT_EQ(d.Caption(), "Size");
    EXPECT_EQ(d.WiS->value(), 200);
    EXPECT_EQ(d.HeS->value(), 200);
    // Here the labels are filled on opening, since moving the bars to 200 is a change.
    EXPECT_EQ(d.Label1->text(), "200");
    EXPECT_EQ(d.Label2->text(), "200");
    EXPECT_EQ(d.KU->minimum(), 1);
    EXPECT_EQ(d.KU->maximum(), 20);
    // KU counts tenths, so 10 is the size unchanged and the range runs from a tenth to double.
    EXPECT_EQ(d.KU->value(), 10);
    // Without tracking a dragged thumb reports its value only when let go, so the bars are not
    // rescaled on the way; setValue still reports at once.
    EXPECT_FALSE(d.KU->hasTracking());
    d.Command1->click();
    ForgetClosedWindows();
    EXPECT_FALSE(IsLoaded<Form2>());
    EXPECT_EQ(pc().Image(), before);
}

struct ResizeCase {
    int width, height;
};

class ImageSizeOk : public FreshProgram, public testing::WithParamInterface<ResizeCase> {};

// Crops or extends without scaling: the top-left pixels stay, new area is BackColor.
TEST_P(ImageSizeOk, KeepsTopLeftPixelsAndFillsNewArea)
{
    const ResizeCase& c = GetParam();
    PaintPattern(pc(), 200, 200);
    const QImage before = pc().Image();
    // Read before the resize and converted, because pixel() answers in QImage's colour order.
    const QRgb back = ToRgb32(pc().BackColor());
    Form2& d = Window<Form2>();
    d.WiS->setValue(c.width);
    d.HeS->setValue(c.height);
    d.Command1->click();
    const QImage after = pc().Image();
    // This must stop the test on a wrong size, or the loop below would read outside the image.
    ASSERT_EQ(after.size(), QSize(c.width, c.height));
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            // The old image is asked only inside its 200 by 200. At 300 by 250, pixel 250, 10 is
            // new area and must have the back colour.
            const QRgb expected = x < 200 && y < 200 ? before.pixel(x, y) : back;
            ASSERT_EQ(after.pixel(x, y), expected) << x << "," << y;
        }
}

// One size crops, one extends, and the last two are the bars' lower and upper ends.
INSTANTIATE_TEST_SUITE_P(Sizes, ImageSizeOk,
                         testing::Values(ResizeCase{100, 50}, ResizeCase{300, 250},
                                         ResizeCase{1, 2}, ResizeCase{1024, 768}));

struct ScaleCase {
    int canvasWidth, canvasHeight, ku, width, height;
};

class ImageSizeScale : public FreshProgram, public testing::WithParamInterface<ScaleCase> {};

// The result is opening size x ku / 10, rounded, then held to the bar: 200 x 5 / 10 is 100, 700 x
// 20 / 10 is 1400 and ends at 768, and 3 x 1 / 10 rounds to 0 and ends at 2.
TEST_P(ImageSizeScale, KuScalesTheOpeningSizeInTenths)
{
    const ScaleCase& c = GetParam();
    PaintPattern(pc(), c.canvasWidth, c.canvasHeight);
    Form2& d = Window<Form2>();
    // A case with ku 10 would test nothing, since setting a bar to the value it holds sends no
    // signal.
    d.KU->setValue(c.ku);
    EXPECT_EQ(d.WiS->value(), c.width);
    EXPECT_EQ(d.HeS->value(), c.height);
    EXPECT_EQ(d.Label1->text(), QString::number(c.width));
    EXPECT_EQ(d.Label2->text(), QString::number(c.height));
}

INSTANTIATE_TEST_SUITE_P(
    Factors, ImageSizeScale,
    testing::Values(ScaleCase{200, 100, 5, 100, 50}, ScaleCase{200, 100, 20, 400, 200},
                    ScaleCase{200, 100, 1, 20, 10},
                    // 1.5 and 2.5 go to 2, 3.5 to 4: halves to the even neighbour.
                    ScaleCase{3, 5, 5, 2, 2}, ScaleCase{7, 7, 5, 4, 4},
                    // Results beyond the bars come to their ends.
                    ScaleCase{800, 700, 20, 1024, 768}, ScaleCase{200, 3, 1, 20, 2}));

TEST_F(ImageSize, KuScalesFromTheOpeningSizeNotTheCurrentBars)
{
    PaintPattern(pc(), 200, 100);
    Form2& d = Window<Form2>();
    d.WiS->setValue(50);
    d.KU->setValue(5);
    // Half of the opening 200; half of the current 50 would be 25.
    EXPECT_EQ(d.WiS->value(), 100);
    d.KU->setValue(10);
    EXPECT_EQ(d.WiS->value(), 200);
}

// A picture beyond the bars' design range widens them: they hold its own size,
// "Ok" leaves it as it is, KU scales that size, and the bar goes back to it.
TEST_F(ImageSize, APictureBeyondTheBarsIsHeldAtItsOwnSize)
{
    PaintPattern(pc(), 4000, 3000);
    const QImage before = pc().Image();
    Form2& d = Window<Form2>();
    EXPECT_EQ(d.WiS->value(), 4000);
    EXPECT_EQ(d.HeS->value(), 3000);
    EXPECT_EQ(d.Label1->text(), "4000");
    EXPECT_EQ(d.Label2->text(), "3000");
    d.Command1->click();
    ForgetClosedWindows();
    EXPECT_EQ(pc().Image(), before);

    Form2& again = Window<Form2>();
    again.KU->setValue(5);
    EXPECT_EQ(again.WiS->value(), 2000);
    EXPECT_EQ(again.HeS->value(), 1500);
    again.KU->setValue(20); // twice the picture: as large as the bars go
    EXPECT_EQ(again.WiS->value(), 4000);
    again.WiS->setValue(100);
    again.WiS->setValue(4000);
    EXPECT_EQ(again.WiS->value(), 4000);
    again.KU->setValue(5);
    again.Command1->click();
    ASSERT_TRUE(WorkEnded()); // a large picture is made off the window's thread
    EXPECT_EQ(pc().Image().size(), QSize(2000, 1500));
}

// The width lies above the design range and the height below it, so one bar must widen upwards and
// the other downwards to 1.
TEST_F(ImageSize, APictureOnePixelHighIsHeldToo)
{
    PaintPattern(pc(), 2000, 1);
    const QImage before = pc().Image();
    Form2& d = Window<Form2>();
    EXPECT_EQ(d.WiS->value(), 2000);
    EXPECT_EQ(d.HeS->value(), 1);
    EXPECT_EQ(d.Label2->text(), "1");
    d.Command1->click();
    EXPECT_EQ(pc().Image(), before);
}

// A new bar already stands at 1 or 2, so setting the canvas size changes nothing and no signal
// reaches the labels.
TEST_F(ImageSize, LabelsStayEmptyWhenTheBarAlreadyHoldsTheSize)
{
    PaintPattern(pc(), 1, 2);
    Form2& d = Window<Form2>();
    EXPECT_EQ(d.WiS->value(), 1);
    EXPECT_EQ(d.HeS->value(), 2);
    EXPECT_TRUE(d.Label1->text().isEmpty());
    EXPECT_TRUE(d.Label2->text().isEmpty());
}

class ImageSizeCancel : public FreshProgram, public testing::WithParamInterface<Leave> {};

TEST_P(ImageSizeCancel, ChangesNothingAndTheNextOpeningReadsTheCanvasAgain)
{
    PaintPattern(pc(), 150, 90);
    const QImage before = pc().Image();
    Form2& d = Window<Form2>();
    d.WiS->setValue(10);
    // This moves the bars to 45 and 27, three tenths of 150 and 90, so the values read after
    // reopening can only come from the canvas.
    d.KU->setValue(3);
    if (GetParam() == Leave::Cansel)
        d.Command2->click();
    else
        d.parentWidget()->close();
    ForgetClosedWindows();
    EXPECT_FALSE(IsLoaded<Form2>());
    EXPECT_EQ(pc().Image(), before);
    Form2& again = Window<Form2>();
    EXPECT_EQ(again.WiS->value(), 150);
    EXPECT_EQ(again.HeS->value(), 90);
    EXPECT_EQ(again.KU->value(), 10);
}

INSTANTIATE_TEST_SUITE_P(Ways, ImageSizeCancel, testing::Values(Leave::Cansel, Leave::CloseBox));

} // namespace
