// The picture's history: what a step keeps, the budget it is kept within, and
// that Undo never reaches past a change it cannot take back.

#include "core/picture/Picture.h"
#include "support/TestPictures.h"

#include <gtest/gtest.h>

namespace {


bool Same(const QImage& a, const QImage& b)
{
    return a.size() == b.size() && a.convertToFormat(QImage::Format_RGB32) ==
                                       b.convertToFormat(QImage::Format_RGB32);
}

EditResult FillWith(Picture& picture, QRgb colour)
{
    return picture.Edit([&](const QImage& before) { return Filled(before.width(), before.height(), colour); });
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

TEST(History, AStepLargerThanTheBudgetLeavesNothingToUndoPastIt)
{
    Picture picture(MixedPicture(10, 10, 1));
    picture.KeepHistory(3 * Bytes10x10);
    ASSERT_TRUE(FillWith(picture, 0xff112233));
    ASSERT_TRUE(picture.Resize(QSize(20, 20))); // keeps the 10 x 10 picture: fits
    ASSERT_TRUE(FillWith(picture, 0xff445566)); // keeps 20 x 20: four times too large
    EXPECT_FALSE(picture.history()->canUndo());
    EXPECT_EQ(picture.history()->bytes(), 0);
    EXPECT_FALSE(picture.Undo());
    EXPECT_TRUE(Same(picture.Image(), Filled(20, 20, 0xff445566)));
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

TEST(History, AStrokeTooLargeForTheBudgetDropsTheHistoryBeforeIt)
{
    Picture picture(MixedPicture(300, 300, 1));
    picture.KeepHistory(20 * 64 * 64 * 4); // 20 tiles; the picture is 25 of them
    ASSERT_TRUE(picture.Edit(QRect(0, 0, 10, 10), [](QImage& image) { image.setPixel(0, 0, 0); }));
    for (int x = 0; x < 300; x += 10) // a stroke over every tile
        picture.Line(float(x * 15), 0, float(x * 15), 299 * 15, 0xffffff);
    picture.EndStroke();
    const QImage stroked = picture.Image().copy();
    EXPECT_FALSE(picture.Undo()); // neither the stroke nor the change before it
    EXPECT_TRUE(Same(picture.Image(), stroked));
    // Recording goes on with the next action.
    ASSERT_TRUE(picture.Edit(QRect(0, 0, 10, 10), [](QImage& image) { image.setPixel(0, 0, 0); }));
    ASSERT_TRUE(picture.Undo());
    EXPECT_TRUE(Same(picture.Image(), stroked));
}

TEST(History, ChangesInPlaceAndDrawingBetweenEditsAreStepsToo)
{
    const QImage before = MixedPicture(50, 40, 1);
    Picture picture(before);
    picture.KeepHistory(qsizetype(1) << 20);
    ASSERT_TRUE(picture.Edit(QRect(5, 5, 10, 10), [](QImage& image) {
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

TEST(History, AFailedEditLeavesPictureAndHistoryAsTheyWere)
{
    const QImage before = MixedPicture(30, 20, 1);
    Picture picture(before);
    picture.KeepHistory(qsizetype(1) << 20);
    ASSERT_TRUE(FillWith(picture, 0xff334455));
    const QImage filled = picture.Image().copy();
    const EditResult failed =
        picture.Edit([](const QImage&) -> QImage { throw std::bad_alloc(); });
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.error.indexOf("30 x 20 pixels"), -1) << failed.error.toStdString();
    EXPECT_TRUE(Same(picture.Image(), filled));
    ASSERT_TRUE(picture.Undo());
    EXPECT_TRUE(Same(picture.Image(), before));
}

} // namespace
