// The colour commands as the user starts them from the Filter menu: every
// worked example, the strength and primary colour read when the command starts,
// and a closed image window coming back fresh for the command.

#include "frame/MDIForm1.h"
#include "support/FreshProgram.h"
#include "support/Paints.h"
#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/image/Form1.h"

#include <QAction>
#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

struct Rgb {
    int r, g, b;
    // The tables are written as separate channels, while setBackColor and the comparisons take one
    // packed ColorValue.
    ColorValue value() const { return RGB(r, g, b); }
};

// The one colour of a whole picture, or none if it holds several.
struct Uniform {
    std::optional<ColorValue> colour;
    bool operator==(const Uniform&) const = default;
};

void PrintTo(const Uniform& u, std::ostream* out)
{
    if (!u.colour)
        *out << "several colours";
    else
        *out << "(" << RedOf(*u.colour) << ", " << GreenOf(*u.colour) << ", " << BlueOf(*u.colour) << ")";
}

Uniform UniformColour(const QImage& image)
{
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (reinterpret_cast<const QRgb*>(image.constScanLine(y))[x] != first)
                return {};
    return {FromRgb32(first)};
}

// Adds nothing to FreshProgram; it only gives these tests a group name of their own.
class FilterMenu : public FreshProgram
{
};

using Item = QAction* MDIForm1::*;

TEST_F(FilterMenu, WorkedExamples)
{
    constexpr Rgb Black{0, 0, 0}, White{255, 255, 255};
    struct Case {
        const char* command;
        Item item;
        int strength;      // CSize
        ColorValue primary; // Pal1
        Rgb input;
        int runs;
        Rgb expected;
    } cases[] = {
        {"RED1", &MDIForm1::mnuRed, 5, 0, Black, 1, {5, 0, 0}},
        {"Green1", &MDIForm1::mnuGreen, 5, 0, Black, 1, {0, 5, 0}},
        {"Blue1", &MDIForm1::mnuBlue, 5, 0, Black, 1, {0, 0, 5}},
        {"RED1", &MDIForm1::mnuRed, 5, 0, White, 1, White},
        {"Green1", &MDIForm1::mnuGreen, 5, 0, White, 1, White},
        {"Blue1", &MDIForm1::mnuBlue, 5, 0, White, 1, White},
        {"RED1", &MDIForm1::mnuRed, 5, 0, {255, 0, 0}, 1, {255, 85, 85}},
        {"RED1", &MDIForm1::mnuRed, 200, 0, {255, 0, 0}, 1, {255, 85, 85}},
        {"Blue1", &MDIForm1::mnuBlue, 5, 0, {1, 1, 0}, 1, {0, 0, 5}},
        {"Green1", &MDIForm1::mnuGreen, 5, 0, {2, 1, 1}, 1, {1, 6, 1}},
        {"RED1", &MDIForm1::mnuRed, 5, 0, {2, 2, 1}, 1, {7, 2, 2}},
        {"RED1", &MDIForm1::mnuRed, 200, 0, {100, 50, 0}, 1, {255, 50, 50}},
        {"RED1", &MDIForm1::mnuRed, 5, 0, {90, 90, 90}, 1, {95, 90, 90}},
        {"Blue1", &MDIForm1::mnuBlue, 7, 0, {10, 10, 10}, 1, {10, 10, 17}},
        {"RED1", &MDIForm1::mnuRed, 5, 0, Black, 2, {10, 2, 2}},
        {"RGB1", &MDIForm1::mnuRGB1, 5, 0, {200, 100, 0}, 1, {200, 100, 100}},
        {"RGB1", &MDIForm1::mnuRGB1, 5, 0, {200, 100, 0}, 2, {200, 133, 133}},
        {"RGB1", &MDIForm1::mnuRGB1, 200, 0, {2, 0, 0}, 1, {2, 1, 1}},
        {"RGB2", &MDIForm1::mnuRGB2, 5, 0, {10, 0, 0}, 1, {15, 3, 3}},
        {"RGB3", &MDIForm1::mnuRGB3, 5, 0, {10, 0, 0}, 1, {15, 0, 0}},
        {"RGB3", &MDIForm1::mnuRGB3, 200, 0, {100, 50, 50}, 1, {255, 50, 50}},
        {"RGB2", &MDIForm1::mnuRGB2, 5, 0, {250, 10, 10}, 1, {255, 90, 90}},
        {"RGB2", &MDIForm1::mnuRGB2, 9, 0, {0, 30, 3}, 1, {11, 39, 11}},
        {"RGB3", &MDIForm1::mnuRGB3, 9, 0, {0, 3, 30}, 1, {0, 3, 39}},
        {"3-Color1", &MDIForm1::mnutc, 5, 0, {200, 100, 50}, 1, {200, 0, 0}},
        {"3-Color2", &MDIForm1::mnutc2, 5, 0, {200, 100, 50}, 1, {128, 0, 0}},
        {"3-Color1", &MDIForm1::mnutc, 5, 0, {10, 20, 30}, 1, {0, 0, 30}},
        {"3-Color2", &MDIForm1::mnutc2, 5, 0, {10, 20, 30}, 1, {0, 0, 128}},
        {"3-Color1", &MDIForm1::mnutc, 5, 0, {1, 0, 0}, 1, {1, 0, 0}},
        {"3-Color2", &MDIForm1::mnutc2, 5, 0, {1, 0, 0}, 1, {128, 0, 0}},
        {"3-Color1", &MDIForm1::mnutc, 5, 0, {255, 254, 254}, 1, {255, 0, 0}},
        {"3-Color2", &MDIForm1::mnutc2, 5, 0, {255, 254, 254}, 1, {128, 0, 0}},
        {"3-Color2", &MDIForm1::mnutc2, 5, 0, {3, 90, 89}, 1, {0, 128, 0}},
        {"Undo colors", &MDIForm1::mnuUndCol, 5, 0, Black, 1, Black},
        {"Undo colors", &MDIForm1::mnuUndCol, 5, 0, White, 1, {1, 0, 0}},
        {"Undo colors", &MDIForm1::mnuUndCol, 5, 0, {255, 0, 0}, 1, {1, 255, 255}},
        {"Undo colors", &MDIForm1::mnuUndCol, 5, 0, {0, 0, 255}, 1, {0, 0, 1}},
        {"Undo colors", &MDIForm1::mnuUndCol, 5, 0, {0, 16, 200}, 1, {0, 240, 55}},
        {"Undo colors", &MDIForm1::mnuUndCol, 5, 0, White, 2, White},
        {"Color", &MDIForm1::mnuCol1, 5, RGB(0, 0, 0), White, 1, {128, 128, 128}},
        {"Color", &MDIForm1::mnuCol1, 5, RGB(0, 0, 0), {5, 5, 5}, 1, {2, 2, 2}},
        {"Color", &MDIForm1::mnuCol1, 5, RGB(0, 0, 0), {171, 169, 1}, 1, {86, 84, 0}},
        {"Color", &MDIForm1::mnuCol1, 5, RGB(255, 255, 255), Black, 1, {128, 128, 128}},
        {"Color", &MDIForm1::mnuCol1, 5, RGB(255, 255, 255), Black, 2, {192, 192, 192}},
        {"Color", &MDIForm1::mnuCol1, 5, RGB(30, 60, 90), {30, 60, 90}, 1, {30, 60, 90}},
        {"Color", &MDIForm1::mnuCol1, 5, RGB(0, 128, 255), {255, 0, 0}, 1, {128, 64, 128}},
    };
    MDIForm1& main = Window<MDIForm1>();
    Picture& pc = Window<Form1>().Pc->picture();
    // The secondary colour plays no part in any of them.
    main.Settings.setColor(DrawingSettings::Secondary, RGB(9, 200, 33));
    for (const Case& c : cases) {
        main.CSize->setValue(c.strength);
        main.Settings.setColor(DrawingSettings::Primary, c.primary);
        pc.setBackColor(c.input.value());
        for (int run = 0; run < c.runs; ++run)
            (main.*c.item)->trigger();
        EXPECT_EQ(UniformColour(pc.Image()), Uniform{c.expected.value()})
            << c.command << " S=" << c.strength << " primary=" << c.primary << " on ("
            << c.input.r << ", " << c.input.g << ", " << c.input.b << ") " << c.runs << "x";
    }
}

TEST_F(FilterMenu, PixelsWithoutADominantChannelAreLeftAlone)
{
    const Item items[] = {&MDIForm1::mnuRGB1, &MDIForm1::mnuRGB2, &MDIForm1::mnuRGB3,
                          &MDIForm1::mnutc, &MDIForm1::mnutc2};
    const Rgb colours[] = {{0, 0, 0},    {255, 255, 255}, {77, 77, 77},  {1, 1, 1},
                           {200, 200, 10}, {0, 50, 50},   {50, 0, 50},   {254, 255, 255}};
    MDIForm1& main = Window<MDIForm1>();
    Picture& pc = Window<Form1>().Pc->picture();
    main.CSize->setValue(200);
    for (Item item : items)
        for (const Rgb& colour : colours) {
            pc.setBackColor(colour.value());
            (main.*item)->trigger();
            EXPECT_EQ(UniformColour(pc.Image()), Uniform{colour.value()})
                << (main.*item)->text() << " on (" << colour.r << ", " << colour.g
                << ", " << colour.b << ")";
        }
}

// The whole picture, not just a corner: a 3 x 2 picture of different colours.
TEST_F(FilterMenu, EveryPixelOfThePictureIsRecoloured)
{
    MDIForm1& main = Window<MDIForm1>();
    Picture& pc = Window<Form1>().Pc->picture();
    QImage picture(3, 2, QImage::Format_RGB32);
    const ColorValue before[] = {RGB(0, 0, 0), RGB(10, 0, 0), RGB(0, 20, 0),
                                 RGB(0, 0, 30), RGB(255, 255, 255), RGB(1, 2, 3)};
    const ColorValue after[] = {RGB(5, 0, 0), RGB(15, 3, 3), RGB(5, 7, 7),
                                RGB(5, 10, 10), RGB(255, 255, 255), RGB(6, 2, 2)};
    for (int i = 0; i < 6; ++i)
        picture.setPixel(i % 3, i / 3, ToRgb32(before[i]));
    ASSERT_TRUE(pc.Replace("Open", picture));
    Paints painted(Window<Form1>().Pc);
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted.count > 0; })); // the new picture shown
    main.CSize->setValue(5);
    painted.reset();
    main.mnuRed->trigger();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pc.Point(i % 3 * 15 + 1, i / 3 * 15 + 1), after[i]) << "pixel " << i;
    // Repainted once, as a whole.
    ASSERT_TRUE(QTest::qWaitFor([&] { return painted.count > 0; }));
    EXPECT_EQ(painted.region, QRegion(pc.Image().rect()));
    QCoreApplication::processEvents();
    EXPECT_EQ(painted.count, 1);
}

TEST_F(FilterMenu, WithTheImageWindowClosedACommandRecoloursAFreshOne)
{
    struct Case {
        Item item;
        ColorValue blank; // the fresh white canvas after the command, S = 5, black primary
    } cases[] = {
        {&MDIForm1::mnuUndCol, RGB(1, 0, 0)},   {&MDIForm1::mnuRed, RGB(255, 255, 255)},
        {&MDIForm1::mnuGreen, RGB(255, 255, 255)}, {&MDIForm1::mnuBlue, RGB(255, 255, 255)},
        {&MDIForm1::mnuRGB1, RGB(255, 255, 255)}, {&MDIForm1::mnuRGB2, RGB(255, 255, 255)},
        {&MDIForm1::mnuRGB3, RGB(255, 255, 255)}, {&MDIForm1::mnutc, RGB(255, 255, 255)},
        {&MDIForm1::mnutc2, RGB(255, 255, 255)},  {&MDIForm1::mnuCol1, RGB(128, 128, 128)},
    };
    MDIForm1& main = Window<MDIForm1>();
    for (const Case& c : cases) {
        Form1* old = &Window<Form1>();
        old->Pc->picture().setBackColor(RGB(10, 0, 0)); // would change under every command
        main.mnuEx_Click();
        ASSERT_FALSE(IsLoaded<Form1>());
        (main.*c.item)->trigger();
        ASSERT_TRUE(IsLoaded<Form1>());
        Form1& fresh = Window<Form1>();
        EXPECT_NE(&fresh, old);
        EXPECT_EQ(fresh.Pc->picture().Image().size(), QSize(200, 200));
        EXPECT_EQ(UniformColour(fresh.Pc->picture().Image()), Uniform{c.blank})
            << (main.*c.item)->text();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
