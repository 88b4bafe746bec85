// The picture's history: what a step keeps and what it is called, the budget
// it is kept within together with the spare memory, and that Undo never
// reaches past a change it cannot take back.

#include "core/picture/BandPool.h"
#include "core/picture/Memory.h"
#include "core/picture/SpareMemory.h"
#include "core/picture/Picture.h"
#include "support/TestPictures.h"

#include <algorithm>
#include <functional>
#include <string>
#include <gtest/gtest.h>

namespace {


bool Same(const QImage& a, const QImage& b)
{
    return a.size() == b.size() && a.convertToFormat(QImage::Format_RGB32) ==
                                       b.convertToFormat(QImage::Format_RGB32);
}

EditResult FillWith(Picture& picture, QRgb colour)
{
    return picture.Edit("Fill", [&](const QImage& before) { return Filled(before.width(), before.height(), colour); });
}

constexpr qsizetype Bytes10x10 = 10 * 10 * 4;

TEST(History, KeepsTheNewestStepsWithinItsBudget)
{
    Picture picture(MixedPicture(10, 10, 1));
    picture.KeepHistory(2 * Bytes10x10); // room for two whole-picture steps
    const QRgb colours[] = {0xff000011, 0xff000022, 0xff000033, 0xff000044};
    for (QRgb c : colours)
        ASSERT_TRUE(FillWith(picture, c));
    EXPECT_EQ(picture.history()->bytes(), 2 * Bytes10x10);
    ASSERT_TRUE(picture.Undo());
    EXPECT_TRUE(Same(picture.Image(), Filled(10, 10, colours[2])));
    ASSERT_TRUE(picture.Undo());
    EXPECT_TRUE(Same(picture.Image(), Filled(10, 10, colours[1])));
    EXPECT_FALSE(picture.Undo()); // the two oldest steps were dropped
    EXPECT_TRUE(Same(picture.Image(), Filled(10, 10, colours[1])));
    ASSERT_TRUE(picture.Redo());
    ASSERT_TRUE(picture.Redo());
    EXPECT_TRUE(Same(picture.Image(), Filled(10, 10, colours[3])));
    EXPECT_FALSE(picture.Redo());
}

// The newest step is kept whatever its size, a whole picture or a stroke; the
// budget only decides which steps before it go.
TEST(History, TheNewestStepIsKeptAboveTheBudgetAndNothingBeforeIt)
{
    const QImage before = MixedPicture(300, 300, 1); // 25 tiles of 64 x 64
    const qsizetype wholeBytes = 300 * 300 * 4;
    struct Case {
        const char* what;
        std::function<void(Picture&)> change;
    } cases[] = {
        {"a whole picture", [](Picture& p) { ASSERT_TRUE(FillWith(p, 0xff445566)); }},
        {"a stroke over every tile",
         [](Picture& p) {
             for (int x = 0; x < 300; x += 10)
                 p.Line(float(x * 15), 0, float(x * 15), 299 * 15, 0xffffff);
             EXPECT_EQ(p.EndStroke(), "");
         }},
    };
    for (const Case& c : cases) {
        Picture picture(before);
        picture.KeepHistory(wholeBytes / 4);
        ASSERT_TRUE(picture.Edit("Dot", QRect(0, 0, 10, 10), [](QImage& image) { image.setPixel(0, 0, 0); }));
        const QImage dotted = picture.Image().copy();
        c.change(picture);
        const QImage changed = picture.Image().copy();
        EXPECT_GE(picture.history()->bytes(), wholeBytes) << c.what;
        ASSERT_TRUE(picture.Undo()) << c.what;
        EXPECT_TRUE(Same(picture.Image(), dotted)) << c.what;
        EXPECT_FALSE(picture.Undo()) << c.what; // the dot went for it
        ASSERT_TRUE(picture.Redo()) << c.what;
        EXPECT_TRUE(Same(picture.Image(), changed)) << c.what;
    }
}

TEST(History, AStrokeKeepsOnlyTheTilesItTouched)
{
    const QImage before = MixedPicture(1024, 1024, 1);
    Picture picture(before);
    picture.KeepHistory(qsizetype(64) << 20);
    // A pencil line along the top, over two tiles of 64 x 64, and a dot far away.
    picture.Line(0, 0, 100 * 15, 0, 0xff);
    picture.PSet(1000 * 15, 1000 * 15, 0xff00);
    picture.EndStroke();
    const QImage after = picture.Image().copy();
    EXPECT_EQ(picture.history()->bytes(), 3 * 64 * 64 * 4); // not the 4 MiB picture
    ASSERT_TRUE(picture.Undo());
    EXPECT_TRUE(Same(picture.Image(), before));
    ASSERT_TRUE(picture.Redo());
    EXPECT_TRUE(Same(picture.Image(), after));
}

TEST(History, ChangesInPlaceAndDrawingBetweenEditsAreStepsToo)
{
    const QImage before = MixedPicture(50, 40, 1);
    Picture picture(before);
    picture.KeepHistory(qsizetype(1) << 20);
    ASSERT_TRUE(picture.Edit("Square", QRect(5, 5, 10, 10), [](QImage& image) {
        for (int y = 5; y < 15; ++y)
            for (int x = 5; x < 15; ++x)
                image.setPixel(x, y, 0xffff0000);
    }));
    const QImage stamped = picture.Image().copy();
    picture.PSet(30 * 15, 30 * 15, 0xff); // drawing with no stroke around it
    ASSERT_TRUE(FillWith(picture, 0xff000000));
    ASSERT_TRUE(picture.Undo());
    ASSERT_TRUE(picture.Undo());
    EXPECT_TRUE(Same(picture.Image(), stamped));
    ASSERT_TRUE(picture.Undo());
    EXPECT_TRUE(Same(picture.Image(), before));
}

// Undo of "Size" leaves the step for Redo holding the larger picture: the
// budget counts what it holds now.
TEST(History, ATradedStepIsCountedAtTheSizeItHoldsNow)
{
    Picture picture(MixedPicture(10, 10, 1));
    picture.KeepHistory(qsizetype(1) << 20);
    ASSERT_TRUE(picture.Resize("Size", QSize(20, 20)));
    EXPECT_EQ(picture.history()->bytes(), Bytes10x10);
    ASSERT_TRUE(picture.Undo());
    EXPECT_EQ(picture.history()->bytes(), 4 * Bytes10x10);
    ASSERT_TRUE(FillWith(picture, 0xff000000)); // drops the step for Redo
    EXPECT_EQ(picture.history()->bytes(), Bytes10x10);
}

// Whole or in place, an edit that runs out of memory lets the history go and
// is tried once more; if memory runs out again it says what it could not have,
// the figure itself where the work names one, and leaves the picture as it was.
// Where the second try has its memory, the edit is done and is the only step.
TEST(History, AnEditShortOfMemoryLetsTheHistoryGoAndNeverThePicture)
{
    const OutOfMemory named("a picture of 5000 x 5000 pixels (96 MiB)");
    static const auto blacken = [](QImage& image) { // the area of the changes in place
        for (int y = 3; y < 13; ++y)
            for (int x = 2; x < 12; ++x)
                image.setPixel(x, y, 0xff000000);
    };
    struct Case {
        const char* what;
        std::function<EditResult(Picture&, int& tries)> edit;
        const char* says; // when both tries fail
    } cases[] = {
        {"whole, no figure",
         [](Picture& p, int& tries) {
             return p.Edit("Fill", [&](const QImage&) -> QImage {
                 if (tries++ < 2)
                     throw std::bad_alloc();
                 return Filled(30, 20, 0xff000000);
             });
         },
         "the work on a picture of 30 x 20 pixels"},
        {"whole, a figure",
         [&](Picture& p, int& tries) {
             return p.Edit("Fill", [&](const QImage&) -> QImage {
                 if (tries++ < 2)
                     throw named;
                 return Filled(30, 20, 0xff000000);
             });
         },
         "a picture of 5000 x 5000 pixels (96 MiB)"},
        {"in place, no figure",
         [](Picture& p, int& tries) {
             return p.Edit("Square", QRect(2, 3, 10, 10), [&](QImage& image) {
                 blacken(image); // half-way through, then out of memory
                 if (tries++ < 2)
                     throw std::bad_alloc();
             });
         },
         "the work on 10 x 10 pixels"},
        {"in place, a figure",
         [&](Picture& p, int& tries) {
             return p.Edit("Square", QRect(2, 3, 10, 10), [&](QImage& image) {
                 blacken(image);
                 if (tries++ < 2)
                     throw named;
             });
         },
         "a picture of 5000 x 5000 pixels (96 MiB)"},
    };
    for (const Case& c : cases) {
        for (const bool secondTryHasMemory : {false, true}) {
            const QImage before = MixedPicture(30, 20, 1);
            Picture picture(before);
            picture.KeepHistory(qsizetype(1) << 20);
            ASSERT_TRUE(FillWith(picture, 0xff334455));
            const QImage filled = picture.Image().copy();
            int tries = secondTryHasMemory ? 1 : 0; // each edit runs out of memory on its first two tries
            const EditResult result = c.edit(picture, tries);
            EXPECT_EQ(result.note, "There was not enough memory to keep the earlier steps for Undo.") << c.what;
            if (secondTryHasMemory) {
                EXPECT_TRUE(result) << c.what << ": " << result.error;
                EXPECT_TRUE(Same(picture.Image().copy(2, 3, 10, 10), Filled(10, 10, 0xff000000))) << c.what;
                ASSERT_TRUE(picture.Undo()) << c.what;
                EXPECT_TRUE(Same(picture.Image(), filled)) << c.what;
            } else {
                EXPECT_FALSE(result) << c.what;
                EXPECT_TRUE(result.error.contains(c.says)) << c.what << ": " << result.error;
                EXPECT_TRUE(result.error.contains("The picture is unchanged")) << c.what;
                EXPECT_TRUE(Same(picture.Image(), filled)) << c.what;
            }
            EXPECT_FALSE(picture.Undo()) << c.what; // "Fill" was let go
        }
    }
}

TEST(History, EveryStepCarriesItsName)
{
    Picture picture(MixedPicture(40, 30, 2));
    picture.KeepHistory(qsizetype(1) << 20);
    EXPECT_EQ(picture.history()->undoName(), "");
    ASSERT_TRUE(FillWith(picture, 0xff102030));
    ASSERT_TRUE(picture.Edit("Text", QRect(1, 1, 3, 3), [](QImage& image) { image.setPixel(1, 1, 0); }));
    picture.BeginStroke("Pencil");
    picture.Line(0, 0, 300, 300, 0xff);
    picture.EndStroke();
    picture.PSet(15, 15, 0xff00); // drawing no tool began
    picture.EndStroke();
    ASSERT_TRUE(picture.Resize("Size", QSize(50, 50)));
    ASSERT_TRUE(picture.Replace("Open", MixedPicture(8, 8, 3)));
    const char* const names[] = {"Open", "Size", "Drawing", "Pencil", "Text", "Fill"};
    for (const char* name : names) {
        EXPECT_EQ(picture.history()->undoName(), name);
        ASSERT_TRUE(picture.Undo()) << name;
        EXPECT_EQ(picture.history()->redoName(), name);
    }
    EXPECT_EQ(picture.history()->undoName(), "");
    ASSERT_TRUE(picture.Redo());
    EXPECT_EQ(picture.history()->undoName(), "Fill");
    EXPECT_EQ(picture.history()->redoName(), "Text");
}

// A change that is its own inverse keeps no pixels: Undo and Redo apply it again.
TEST(History, AnOwnInverseStepKeepsNothingAndIsAppliedAgain)
{
    const QImage before = MixedPicture(64, 48, 5);
    Picture picture(before);
    picture.KeepHistory(qsizetype(1) << 20);
    int applied = 0;
    auto invert = [&applied](const QImage& from, QImage& to) {
        ++applied;
        if (&to != &from)
            to = from.copy();
        to.invertPixels();
    };
    ASSERT_TRUE(picture.EditOwnInverse("Invert", invert));
    QImage inverted = before.copy();
    inverted.invertPixels();
    EXPECT_TRUE(Same(picture.Image(), inverted));
    EXPECT_EQ(picture.history()->bytes(), 0);
    EXPECT_EQ(picture.history()->undoName(), "Invert");
    ASSERT_TRUE(picture.Undo());
    EXPECT_TRUE(Same(picture.Image(), before));
    ASSERT_TRUE(picture.Redo());
    EXPECT_TRUE(Same(picture.Image(), inverted));
    EXPECT_EQ(applied, 3);

    // A picture shared with another is copied first, so the other keeps its pixels.
    const QImage shared = picture.Image();
    ASSERT_TRUE(picture.EditOwnInverse("Invert", invert));
    EXPECT_TRUE(Same(shared, inverted));
    EXPECT_TRUE(Same(picture.Image(), before));
}

// Undo and Redo in their parts, as the window runs them on a large picture:
// a step applied again or kept in pieces is worked out into a new picture,
// bands cutting through the pieces, which then takes the step's place, and a
// whole step is traded at once. Back and forth, and back again through what
// the trade left in the steps, they give what Undo and Redo in one go give.
TEST(History, UndoAndRedoInPartsGiveWhatTheyGiveInOneGo)
{
    BandPool pool(3, 4);
    const QImage before = MixedPicture(300, 203, 7);
    auto invert = [](const QImage& from, QImage& to) {
        for (int y = 0; y < from.height(); ++y)
            for (int x = 0; x < from.width(); ++x)
                reinterpret_cast<QRgb*>(to.scanLine(y))[x] =
                    0xff000000u | ~reinterpret_cast<const QRgb*>(from.constScanLine(y))[x];
    };
    Picture picture(before), expected(before);
    for (Picture* p : {&picture, &expected}) {
        p->KeepHistory(qsizetype(64) << 20);
        p->BeginStroke("Box");
        p->Line(20 * 15, 10 * 15, 280 * 15, 190 * 15, RGB(9, 200, 7), Picture::LineStyle::FilledBox);
        p->Line(0, 202 * 15, 299 * 15, 0, RGB(200, 9, 7)); // across the box's tiles and others
        p->EndStroke();
        ASSERT_TRUE(p->Edit("Text", QRect(10, 150, 200, 31), [](QImage& image) {
            for (int y = 150; y <= 180; ++y)
                std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)) + 10, 200, 0xff102030u);
        }));
        ASSERT_TRUE(p->EditOwnInverse("Invert", invert));
        ASSERT_TRUE(p->Resize("Size", QSize(250, 210)));
        p->BeginStroke("Pencil");
        p->PSet(30 * 15, 205 * 15, RGB(1, 2, 3));
        p->EndStroke();
    }
    constexpr int Steps = 5;
    auto inParts = [&](bool redo) {
        const QString next = redo ? picture.history()->redoName() : picture.history()->undoName();
        const std::function<QImage()> work = picture.TravelWork(redo, pool, 0);
        EXPECT_EQ(bool(work), next != "Size") << "only a whole step is swapped at once";
        QImage made = work ? work() : QImage();
        return redo ? picture.Redo(std::move(made)) : picture.Undo(std::move(made));
    };
    for (const bool redo : {false, true, false})
        for (int i = 0; i < Steps; ++i) {
            const std::string step = (redo ? "Redo of " : "Undo of ") +
                                     (redo ? expected.history()->redoName() : expected.history()->undoName()).toStdString();
            ASSERT_TRUE(inParts(redo)) << step;
            ASSERT_TRUE(redo ? expected.Redo() : expected.Undo()) << step;
            EXPECT_TRUE(Same(picture.Image(), expected.Image())) << step;
            EXPECT_EQ(picture.history()->bytes(), expected.history()->bytes()) << step;
            EXPECT_EQ(picture.history()->undoName(), expected.history()->undoName()) << step;
        }
    EXPECT_TRUE(Same(picture.Image(), before));
}

// The pictures the history lets go are kept for the next new picture, and
// what it keeps of them is counted inside its budget, beside the steps.
TEST(History, SpareMemoryStaysInsideTheBudgetAndServesTheNextPicture)
{
    const QSize size(1024, 1024);
    const qsizetype one = qsizetype(size.width()) * size.height() * 4; // large enough to be kept
    Picture picture(size.width(), size.height());
    picture.KeepHistory(5 * one);
    const History& history = *picture.history();
    const SpareMemory& spares = *history.spares();
    auto fill = [&](QRgb colour) {
        return picture.Edit("Fill", [&](const QImage&) {
            QImage result = picture.NewImage(size);
            result.fill(colour);
            return result;
        });
    };
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(fill(0xff000000 + i));
        EXPECT_LE(history.bytes() + spares.bytes(), history.budget()) << "after " << i + 1;
    }
    // Four steps and the memory of the fifth, which the next picture takes.
    history.spares()->WaitReady();
    EXPECT_EQ(history.bytes(), 4 * one);
    EXPECT_EQ(spares.bytes(), one);
    const QImage next = picture.NewImage(size);
    EXPECT_EQ(spares.bytes(), 0);
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(picture.Undo());
    EXPECT_FALSE(picture.Undo());
    EXPECT_TRUE(Same(picture.Image(), Filled(size.width(), size.height(), 0xff000000 + 25)));
}

// Memory for the next command's pictures is made ready, paged in, while the
// program waits, within what the budget leaves or within one picture where that
// is more; a picture above the budget takes the memory of the step it drops.
TEST(History, MemoryIsReadyForTheNextCommand)
{
    const QSize size(1024, 1024);
    const qsizetype one = qsizetype(size.width()) * size.height() * 4;
    const qsizetype ready = SpareMemory::ReadyPictures * one;
    for (const qsizetype budget : {16 * one, one / 4}) {
        Picture picture(size.width(), size.height());
        picture.KeepHistory(budget);
        SpareMemory& spares = *picture.history()->spares();
        spares.WaitReady();
        EXPECT_EQ(spares.bytes(), budget > one ? ready : one) << budget;
        auto fill = [&](QRgb colour) {
            return picture.Edit("Fill", [&](const QImage&) {
                QImage result = picture.NewImage(size);
                result.fill(colour);
                return result;
            });
        };
        ASSERT_TRUE(fill(0xff000001));
        spares.WaitReady();
        if (budget > one) {
            EXPECT_EQ(spares.bytes(), ready) << budget; // ready again
        } else {
            EXPECT_EQ(spares.bytes(), 0) << budget; // the newest step is the one picture
            const uchar* first = picture.Image().constBits();
            ASSERT_TRUE(fill(0xff000002));
            ASSERT_TRUE(fill(0xff000003)); // drops the first fill's step and takes its memory
            EXPECT_EQ(picture.Image().constBits(), first);
            ASSERT_TRUE(picture.Undo());
            EXPECT_TRUE(Same(picture.Image(), Filled(size.width(), size.height(), 0xff000002)));
            EXPECT_FALSE(picture.Undo());
        }
    }
}

// A step above the budget leaves no room for spare memory; nor does it when the
// picture then becomes smaller, as when a smaller photo is opened after a huge one.
TEST(History, AStepAboveTheBudgetThenASmallerPicture)
{
    const QSize size(1024, 1024);
    const qsizetype one = qsizetype(size.width()) * size.height() * 4;
    Picture picture(size.width(), size.height());
    picture.KeepHistory(one / 4);
    ASSERT_TRUE(FillWith(picture, 0xff000001));
    ASSERT_TRUE(picture.Replace("Open", MixedPicture(600, 600, 1)));
    ASSERT_TRUE(picture.Resize("Size", QSize(300, 300)));
    picture.history()->spares()->WaitReady();
    EXPECT_EQ(picture.history()->spares()->bytes(), 0);
    ASSERT_TRUE(picture.Undo());
    EXPECT_EQ(picture.size(), QSize(600, 600));
}

} // namespace
