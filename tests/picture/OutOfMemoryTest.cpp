// When memory runs out, a command says so and leaves the picture as it was:
// each case runs in a child process whose address space is held to a little
// more than it already uses, so that the command's buffers cannot all be had.

#include "support/AddressSpace.h"

#include "core/commands/FilterCommands.h"
#include "core/effects/Sea2.h"
#include "core/files/PictureFile.h"
#include "core/files/ScratchWriter.h"
#include "core/picture/BandPool.h"
#include "core/picture/SpareMemory.h"
#include "core/picture/Picture.h"
#include "core/picture/UsableCpus.h"

#include <QDir>
#include <QImageWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <unistd.h>
#include <malloc.h>
#include <vector>

namespace {

QRgb PatternAt(int x, int y)
{
    return 0xff000000u | (uint(x * 7 + y * 13) & 0xffffffu);
}

QImage Pattern(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = PatternAt(x, y);
    }
    return image;
}

bool StillPattern(const QImage& image, QSize size)
{
    if (image.size() != size)
        return false;
    for (int y = 0; y < size.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < size.width(); ++x)
            if (row[x] != PatternAt(x, y))
                return false;
    }
    return true;
}

using Command = std::function<QString(Picture&, const FilterSettings&)>;

// In the child: the picture, then the limit, then the command; exits 0 when
// the command failed with a message and the picture is untouched.
[[noreturn]] void RunShortOfMemory(qsizetype headroomMiB, const Command& command, const QString& scratchFolder)
{
    const QSize size(4096, 4096);
    Picture picture(Pattern(size));
    // The band threads and the scratch file's writer are started before the limit.
    BandPool pool(UsableCpus());
    ScratchWriter writer;
    const FilterSettings settings{.pool = pool, .scratch = &writer, .scratchFolders = {scratchFolder}};
    Picture warmUp(512, 512);
    (void)RunFilterCommand(warmUp, FilterCommand::Sea2XY, settings);
    writer.Wait();
    LeaveRoom(rlim_t(headroomMiB) << 20);
    const QString error = command(picture, settings);
    std::fprintf(stderr, "%s\n", qPrintable(error));
    const bool kept = StillPattern(picture.Image(), size);
    // A threadsafe death test runs the test anew in the child, with a folder of
    // its own, which no destructor removes once the child exits so.
    QDir(scratchFolder).removeRecursively();
    std::_Exit(!error.isEmpty() && kept ? 0 : 1);
}

TEST(OutOfMemoryDeathTest, TheCommandSaysSoAndThePictureStaysAsItWas)
{
    if (Sanitized)
        GTEST_SKIP() << "address-space limits do not mix with the sanitizers";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    QTemporaryDir folder;
    const QString large = folder.filePath("large.png");
    {
        // One colour in a palette: a small file, quick to write, 256 MiB to open.
        QImage plain(8192, 8192, QImage::Format_Indexed8);
        plain.setColorTable({0xff336699});
        plain.fill(0);
        ASSERT_TRUE(plain.save(large, "PNG"));
    }
    struct Case {
        const char* name;
        qsizetype headroomMiB;
        Command command;
        const char* message;
    } cases[] = {
        {"grow the canvas", 100,
         [](Picture& p, const FilterSettings&) { return p.Resize("Size", QSize(8192, 8192)).error; },
         "8192 x 8192 pixels"},
        {"Sea", 32, // less than its new picture of 64 MiB
         [](Picture& p, const FilterSettings& s) { return RunFilterCommand(p, FilterCommand::Sea, s).error; },
         "not enough memory"},
        {"Sea2 XY", 32, // less than its new picture of 64 MiB
         [](Picture& p, const FilterSettings& s) { return RunFilterCommand(p, FilterCommand::Sea2XY, s).error; },
         "not enough memory"},
        {"Open of a large picture", 100,
         [&](Picture& p, const FilterSettings&) {
             QString error;
             const QImage loaded = LoadPicture(large, &error);
             if (!loaded.isNull())
                 error = p.Replace("Open", loaded).error;
             return error;
         },
         "large.png.*not enough memory"},
        // A copy smaller than the picture is padded to the picture's size first;
        // the figure of what could not be had comes through a change in place too.
        {"Sea2 XY from a smaller copy", 96,
         [](Picture& p, const FilterSettings& s) {
             return p.Edit("Sea2 XY", p.Image().rect(), [&](QImage& image) {
                 Sea2(s.pool, image, image.copy(0, 0, 16, 16), 200, Sea2Mode::XY);
             }).error;
         },
         "not enough memory for a picture of 4096 x 4096 pixels \\(64 MiB\\)"},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(RunShortOfMemory(c.headroomMiB, c.command, folder.path()), testing::ExitedWithCode(0),
                    c.message)
            << c.name;
}

bool AllOf(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (!std::all_of(row, row + image.width(), [&](QRgb p) { return p == colour; }))
            return false;
    }
    return true;
}

EditResult Fill(Picture& picture, QRgb colour)
{
    return picture.Edit("Fill", [&](const QImage& before) {
        QImage result = picture.NewImage(before.size());
        result.fill(colour);
        return result;
    });
}

// In the child: the picture with its history, made ready by before, then the
// limit, then after, which says whether all went as it should; exits 0 when so.
[[noreturn]] void RunHistoryShortOfMemory(qsizetype budgetMiB, const std::function<void(Picture&)>& before,
                                         qsizetype headroomMiB, const std::function<bool(Picture&)>& after)
{
    // One heap for all threads: another thread's would hold address space
    // reserved before the limit, where the small pieces of a stroke still fit.
    mallopt(M_ARENA_MAX, 1);
    Picture picture(Pattern(QSize(4096, 4096))); // 64 MiB
    picture.KeepHistory(budgetMiB << 20);
    before(picture);
    picture.history()->spares()->WaitReady();
    LeaveRoom(rlim_t(headroomMiB) << 20);
    std::_Exit(after(picture) ? 0 : 1);
}

// The newest step is kept whatever the budget, where its memory can be had: the
// history lets go of what it holds for it. A step whose memory cannot be had
// even so is dropped with a message, and the picture loses no pixel.
TEST(OutOfMemoryDeathTest, TheHistoryGivesWayAndNeverThePicture)
{
    if (Sanitized)
        GTEST_SKIP() << "address-space limits do not mix with the sanitizers";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr QRgb c1 = 0xff000011, c2 = 0xff000022, c3 = 0xff000033, c4 = 0xff000044,
                   box = 0xff00ff00;
    static QImage shared; // keeps the pattern's pixels from being freed with its step
    auto fills = [](std::vector<QRgb> colours) {
        return [=](Picture& p) {
            for (QRgb c : colours)
                (void)Fill(p, c);
        };
    };
    auto undoesTo = [](Picture& p, QRgb colour) { return p.Undo() && AllOf(p.Image(), colour) && !p.Undo(); };
    auto stroke = [](Picture& p) {
        p.BeginStroke("Filled box");
        p.Line(0, 0, 4095 * 15, 4095 * 15, 0xff00, Picture::LineStyle::FilledBox);
        return p.EndStroke();
    };
    const QString letGo = "There was not enough memory to keep the earlier steps for Undo.";
    struct Case {
        const char* name;
        qsizetype budgetMiB;
        std::function<void(Picture&)> before;
        qsizetype headroomMiB;
        std::function<bool(Picture&)> after;
    } cases[] = {
        {"a whole step above the budget takes the memory of the one it drops", 1, fills({c1}), 32,
         [&](Picture& p) {
             const EditResult r = Fill(p, c2);
             return r && r.note.isEmpty() && undoesTo(p, c1) && p.Redo() && AllOf(p.Image(), c2);
         }},
        {"a whole step has its memory once the steps before are let go", 1024, fills({c1, c2}), 32,
         [&](Picture& p) {
             static_assert(SpareMemory::ReadyPictures == 1);
             const EditResult ready = Fill(p, c3); // into the memory kept ready
             const EditResult fresh = Fill(p, c4);
             return ready && ready.note.isEmpty() && fresh && fresh.note == letGo && undoesTo(p, c3);
         }},
        {"a stroke has its memory once the steps before are let go", 1, fills({c1}), 16,
         [&](Picture& p) { return stroke(p) == letGo && AllOf(p.Image(), box) && undoesTo(p, c1); }},
        {"a stroke whose memory cannot be had is not kept", 1,
         [&](Picture& p) {
             shared = p.Image();
             (void)Fill(p, c1);
         },
         16,
         [&](Picture& p) {
             return stroke(p) == "There is not enough memory to keep \"Filled box\" for Undo." &&
                    AllOf(p.Image(), box) && !p.Undo();
         }},
    };
    for (const Case& c : cases)
        EXPECT_EXIT(RunHistoryShortOfMemory(c.budgetMiB, c.before, c.headroomMiB, c.after),
                    testing::ExitedWithCode(0), "")
            << c.name;
}

} // namespace
