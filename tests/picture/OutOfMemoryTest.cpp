// When memory runs out, a command says so and leaves the picture as it was:
// each case runs in a child process whose address space is held to a little
// more than it already uses, so that the command's buffers cannot all be had.

#include "core/commands/FilterCommands.h"
#include "core/effects/Sea2.h"
#include "core/files/PictureFile.h"
#include "core/files/ScratchWriter.h"
#include "core/picture/BandPool.h"
#include "core/picture/Picture.h"
#include "core/picture/UsableCpus.h"

#include <QDir>
#include <QImageWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool Sanitized = true; // the sanitizers reserve more address space than any limit allows
#else
constexpr bool Sanitized = false;
#endif

QRgb PatternAt(int x, int y)
{
    return 0xff000000u | uint(x * 7 + y * 13) & 0xffffffu;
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

qsizetype AddressSpaceInUse()
{
    std::ifstream statm("/proc/self/statm");
    qsizetype pages = 0;
    statm >> pages;
    return pages * sysconf(_SC_PAGE_SIZE);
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
    const rlim_t limit = rlim_t(AddressSpaceInUse() + (headroomMiB << 20));
    const rlimit rl{limit, limit};
    setrlimit(RLIMIT_AS, &rl);
    const QString error = command(picture, settings);
    std::fprintf(stderr, "%s\n", qPrintable(error));
    std::_Exit(!error.isEmpty() && StillPattern(picture.Image(), size) ? 0 : 1);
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

} // namespace
