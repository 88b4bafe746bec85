// The Filter menu's commands as their table runs them: each gives what its
// walk gives, on pictures small and large enough to be split across threads,
// is one step of the history named by its caption, and hands its frozen copy
// to the holder and the scratch file it is given.

#include "CommandWalks.h"
#include "support/HeldPicture.h"
#include "support/TestPictures.h"

#include "core/files/PictureFile.h"
#include "core/files/ScratchWriter.h"
#include "core/picture/BandPool.h"
#include "core/picture/UsableCpus.h"

#include <QDir>
#include <QTemporaryDir>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <thread>

namespace {

std::string Described(const FilterCommandRow& row, const FilterSettings& s)
{
    std::string text = row.caption;
    if (row.needs & NeedsStrength)
        text += " S=" + std::to_string(s.strength);
    if (row.needs & NeedsPrimary)
        text += " primary=" + std::to_string(s.primary);
    return text;
}

// With a history, as in the image window, a command makes a new picture;
// without one, as in a batch run, a command of pixels each from its own
// colour runs in place: both give what the walk gives.
TEST(FilterCommands, EachGivesWhatItsWalkGives)
{
    const QSize sizes[] = {
        {1, 1}, {7, 3}, {1, 800}, {301, 257},
        // Large enough for several bands of rows, with uneven band borders.
        {1031, int(5 * PixelsPerBand / 1031 + 7)},
    };
    BandPool pool(UsableCpus());
    for (const QSize size : sizes) {
        const QImage before = MixedPicture(size.width(), size.height(), 7);
        for (const FilterCommandRow& row : FilterCommandRows())
            for (const FilterSettings& settings : SettingsToTry(row, pool))
                for (const bool history : {false, true}) {
                    Picture picture(before.copy()); // its pixels its own
                    if (history)
                        picture.KeepHistory(qsizetype(64) << 20);
                    const uchar* const pixels = picture.Image().constBits();
                    ASSERT_TRUE(RunFilterCommand(picture, row.command, settings));
                    Picture expected(before);
                    WalkOf(row.command)(expected, settings);
                    const std::string what = Described(row, settings) + (history ? " with" : " without") +
                                             " a history on " + std::to_string(size.width()) + " x " +
                                             std::to_string(size.height());
                    EXPECT_EQ(FirstDifference(picture.Image(), expected.Image()), "") << what;
                    if (!history && row.perPixel) {
                        EXPECT_EQ(picture.Image().constBits(), pixels) << what << ": not in place";
                    }
                }
    }
}

TEST(FilterCommands, EachIsOneStepNamedByItsCaption)
{
    BandPool pool(UsableCpus());
    const FilterSettings settings{.pool = pool, .strength = 37, .primary = RGB(40, 128, 211)};
    const QImage before = MixedPicture(131, 97, 3);
    for (const FilterCommandRow& row : FilterCommandRows()) {
        Picture picture(before);
        picture.KeepHistory(qsizetype(64) << 20);
        ASSERT_TRUE(RunFilterCommand(picture, row.command, settings)) << row.caption;
        const QImage after = picture.Image().copy();
        EXPECT_EQ(picture.history()->undoName(), row.caption);
        // A command that is its own inverse keeps nothing; the others keep what they changed.
        EXPECT_EQ(picture.history()->bytes() == 0, row.ownInverse) << row.caption;
        ASSERT_TRUE(picture.Undo()) << row.caption;
        EXPECT_EQ(FirstDifference(picture.Image(), before), "") << row.caption;
        EXPECT_EQ(picture.history()->redoName(), row.caption);
        ASSERT_TRUE(picture.Redo()) << row.caption;
        EXPECT_EQ(FirstDifference(picture.Image(), after), "") << row.caption;
    }
}

TEST(FilterCommands, TenUndoColorsKeepNoPixelsAndAllComeBack)
{
    BandPool pool(UsableCpus());
    const QImage before = MixedPicture(1024, 1024, 4);
    Picture picture(before);
    picture.KeepHistory(History::DefaultBudget());
    for (int i = 0; i < 10; ++i)
        ASSERT_TRUE(RunFilterCommand(picture, FilterCommand::UndoColors, {.pool = pool}));
    EXPECT_EQ(picture.history()->bytes(), 0);
    for (int i = 0; i < 9; ++i)
        ASSERT_TRUE(picture.Undo());
    EXPECT_NE(FirstDifference(picture.Image(), before), "");
    ASSERT_TRUE(picture.Undo());
    EXPECT_EQ(FirstDifference(picture.Image(), before), "");
    EXPECT_FALSE(picture.Undo());
}

// The captions the menu, the history and the batch mode show, spelled out
// once, so that a slip in the table's text cannot pass unseen.
TEST(FilterCommands, TheTableHoldsTheMenusCaptionsInOrder)
{
    const std::pair<const char*, const char*> menu[] = {
        {"", "Undo colors"},     {"Rainbov", "RED1"},     {"Rainbov", "Green1"},
        {"Rainbov", "Blue1"},    {"Rainbov", "RGB1"},     {"Rainbov", "RGB2"},
        {"Rainbov", "RGB3"},     {"Rainbov", "3-Color1"}, {"Rainbov", "3-Color2"},
        {"Objects", "Color"},    {"Objects", "Le Solei"}, {"Objects", "Circle"},
        {"Detals", "Sea"},       {"Detals", "Sea2 XY"},   {"Detals", "Sea2 X"},
        {"Detals", "Sea2 Y"},    {"Detals", "Undo Sea2"},
    };
    const auto rows = FilterCommandRows();
    ASSERT_EQ(std::size(rows), std::size(menu));
    for (size_t i = 0; i < std::size(menu); ++i) {
        const FilterCommandRow& row = rows[i];
        const char* submenu = row.submenu == FilterSubmenu::None ? "" : SubmenuCaption(row.submenu);
        EXPECT_STREQ(row.caption, menu[i].second) << "row " << i;
        EXPECT_STREQ(submenu, menu[i].first) << row.caption;
    }
}

TEST(FilterCommands, CaptionsNameTheirCommands)
{
    for (const FilterCommandRow& row : FilterCommandRows())
        EXPECT_EQ(FilterCommandNamed(QString(row.caption)), row.command) << row.caption;
    for (const char* other : {"", "red1", "Sea2", "Undo colors ", "Solei"})
        EXPECT_EQ(FilterCommandNamed(QString(other)), std::nullopt) << other;
}

// The "Sea2" family freezes the picture as it was: in the holder at once, and
// in the scratch file once the writer it was handed is done.
TEST(FilterCommands, TheFrozenCopyGoesToTheHolderAndTheScratchFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    BandPool pool(UsableCpus());
    ScratchWriter writer;
    FrozenCopy holder;
    const FilterSettings settings{.pool = pool,
                                  .strength = 37,
                                  .frozenCopy = &holder,
                                  .scratch = &writer,
                                  .scratchFolders = {folder.path()}};
    for (const FilterCommandRow& row : FilterCommandRows()) {
        if (!(row.needs & NeedsFrozenCopy))
            continue;
        const QImage before = MixedPicture(83, 59, int(row.command));
        Picture picture(before);
        ASSERT_TRUE(RunFilterCommand(picture, row.command, settings)) << row.caption;
        EXPECT_EQ(FirstDifference(HeldPicture(holder), before), "") << row.caption;
        writer.Wait();
        EXPECT_EQ(FirstDifference(LoadPicture(QDir(folder.path()).filePath("Temp.bmp"), nullptr), before), "")
            << row.caption;
    }
}

// Runs work on a thread of its own while picture's pixels are read here, as
// the window's view reads them where the work leaves them as they are.
void WorkWhileRead(const Picture& picture, bool read, const std::function<void()>& work)
{
    std::atomic<bool> done = false;
    std::thread thread([&] {
        work();
        done = true;
    });
    quint64 sum = 0;
    while (!done && read)
        sum += picture.Image().constBits()[sum % picture.Image().sizeInBytes()];
    thread.join();
}

// Undo or Redo in its parts, as the window runs it on a large picture.
bool TravelInParts(Picture& picture, bool redo, BandPool& pool)
{
    const std::function<QImage()> work = picture.TravelWork(redo, pool, 0);
    QImage made;
    if (work)
        WorkWhileRead(picture, true, [&] { made = work(); });
    return redo ? picture.Redo(std::move(made)) : picture.Undo(std::move(made));
}

// Run in its parts, the work on a thread of its own while the picture is read
// here (where the work makes new pixels; shown: as a window runs a command
// that is its own inverse), each command gives the same pixels and the same
// step as run in one go, its frozen copy to the holder and the scratch file,
// and Undo and Redo in their parts give what they give in one go.
TEST(FilterCommands, InPartsOnAnotherThreadEachGivesWhatItGivesInOneGo)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    BandPool pool(4, 3);
    ScratchWriter writer;
    const QImage before = MixedPicture(301, 257, 11);
    for (const FilterCommandRow& row : FilterCommandRows())
        for (const bool shown : {false, true}) {
            const std::string what = std::string(row.caption) + (shown ? " shown" : "");
            FrozenCopy holder, expectedHolder;
            FilterSettings settings{.pool = pool, .strength = 37, .primary = RGB(40, 128, 211)};
            if (row.needs & NeedsFrozenCopy) {
                settings.scratch = &writer;
                settings.scratchFolders = {folder.path()};
            }
            Picture expected(before);
            expected.KeepHistory(qsizetype(64) << 20);
            settings.frozenCopy = row.needs & NeedsFrozenCopy ? &expectedHolder : nullptr;
            ASSERT_TRUE(RunFilterCommand(expected, row.command, settings)) << what;
            const QImage after = expected.Image().copy();

            Picture picture(before);
            picture.KeepHistory(qsizetype(64) << 20);
            settings.frozenCopy = row.needs & NeedsFrozenCopy ? &holder : nullptr;
            FilterRun run(picture, row.command, settings, shown);
            EXPECT_EQ(run.MakesNewPixels(), !row.stamp && (shown || !row.ownInverse)) << what;
            WorkWhileRead(picture, run.MakesNewPixels(), [&] { run.Work(); });
            ASSERT_TRUE(run.Finish()) << what;

            EXPECT_EQ(FirstDifference(picture.Image(), after), "") << what;
            EXPECT_EQ(picture.history()->undoName(), row.caption);
            EXPECT_EQ(picture.history()->bytes(), expected.history()->bytes()) << what;
            EXPECT_EQ(FirstDifference(HeldPicture(holder), HeldPicture(expectedHolder)), "") << what;
            ASSERT_TRUE(TravelInParts(picture, false, pool)) << what;
            EXPECT_EQ(FirstDifference(picture.Image(), before), "") << what;
            ASSERT_TRUE(TravelInParts(picture, true, pool)) << what;
            EXPECT_EQ(FirstDifference(picture.Image(), after), "") << what;
            ASSERT_TRUE(expected.Undo() && expected.Redo()) << what;
            EXPECT_EQ(picture.history()->bytes(), expected.history()->bytes()) << what;
            EXPECT_EQ(picture.history()->undoName(), expected.history()->undoName()) << what;
            ASSERT_TRUE(TravelInParts(picture, false, pool)) << what;
            EXPECT_FALSE(picture.history()->canUndo()) << what;
            if (row.needs & NeedsFrozenCopy) {
                writer.Wait();
                EXPECT_EQ(FirstDifference(LoadPicture(QDir(folder.path()).filePath("Temp.bmp"), nullptr), before), "")
                    << what;
            }
        }
}

} // namespace
