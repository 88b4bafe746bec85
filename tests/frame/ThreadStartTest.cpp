// A thread that cannot start never stops the program. Each case runs in a fresh
// child process (a death test re-runs this program) whose address space is then
// held to 6 MiB more than it uses: too little for a new thread's stack of the
// usual 8 MiB, which is what a thread Qt's pool started on demand would take.
// Qt's pool, prepared as the program prepares it at start-up, still does the
// fills, conversions and smooth scaling Qt splits into pieces; the band pool
// and the scratch file's writer do their work on the calling thread. A case
// that waited for a thread that never started is ended by its alarm.

#include "support/AddressSpace.h"
#include "support/TestPictures.h"

#include "core/files/PictureFile.h"
#include "core/files/ScratchWriter.h"
#include "core/picture/BandPool.h"
#include "frame/QtSetUp.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>
#include <QTemporaryDir>
#include <QThreadPool>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

bool AThreadStarts()
{
    try {
        std::thread([] {}).join();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

// A picture of rows that are each the same: a fill with a gradient across.
QImage GradientRows(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    QLinearGradient across(0, 0, width, 0);
    across.setColorAt(0, Qt::red);
    across.setColorAt(1, Qt::blue);
    QPainter(&image).fillRect(image.rect(), across);
    return image;
}

// Empty when the work came out right; otherwise what went wrong.
using Check = std::function<std::string()>;

struct Case {
    const char* name;
    // Runs before the limit, so that the pictures are there, and gives the work done under it.
    std::function<Check()> prepare;
};

constexpr int Side = 512; // large enough for Qt to split the work into pieces

const Case Cases[] = {
    {"a fill Qt splits into pieces",
     [] {
         return [] {
             const QImage one = GradientRows(Side, 1); // a single row is filled in one piece
             const QImage all = GradientRows(Side, Side);
             for (int y = 0; y < Side; ++y)
                 if (std::string d = FirstDifference(all.copy(0, y, Side, 1), one); !d.empty())
                     return "row " + std::to_string(y) + ": " + d;
             return std::string();
         };
     }},
    {"a conversion Qt splits into pieces",
     [] {
         return [picture = MixedPicture(Side, Side, 1)] {
             const QImage deep = picture.convertToFormat(QImage::Format_RGB30); // 10 bits a channel keep all 8
             for (int y = 0; y < Side; ++y)
                 for (int x = 0; x < Side; ++x)
                     if (deep.pixel(x, y) != picture.pixel(x, y))
                         return "pixel " + std::to_string(x) + ", " + std::to_string(y);
             return std::string();
         };
     }},
    {"smooth scaling, which Qt splits into pieces",
     [] {
         QImage plain(Side, Side, QImage::Format_RGB32);
         plain.fill(qRgb(40, 120, 200));
         QImage want(Side / 2, Side / 2, QImage::Format_RGB32);
         want.fill(qRgb(40, 120, 200));
         return [plain, want] {
             return FirstDifference(plain.scaled(want.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                                    want);
         };
     }},
    {"the band pool, without its helpers",
     [] {
         return [] {
             BandPool pool(4, 4);
             if (pool.threads() != 1)
                 return std::string("helpers started");
             std::vector<int> covered(1000, 0);
             InBands(pool, int(covered.size()), 1, [&](int top, int bottom) {
                 for (int y = top; y < bottom; ++y)
                     ++covered[y];
             });
             return std::all_of(covered.begin(), covered.end(), [](int n) { return n == 1; })
                        ? std::string()
                        : std::string("a row was not done once");
         };
     }},
    {"the scratch file's writer, without its thread",
     [] {
         auto folder = std::make_shared<QTemporaryDir>();
         return [folder, picture = MixedPicture(300, 200, 2)] {
             const std::string fault = [&] {
                 std::atomic<bool> failed = false;
                 ScratchWriter writer;
                 writer.setFailureNotice([&](const QString&) { failed = true; });
                 if (const QString why = writer.Write(picture, {folder->path()}); !why.isEmpty())
                     return why.toStdString();
                 writer.Wait();
                 if (failed)
                     return std::string("the write failed");
                 return FirstDifference(LoadPicture(QDir(folder->path()).filePath("Temp.bmp"), nullptr),
                                        picture);
             }();
             folder->remove(); // the child ends with _Exit, which runs no destructor
             return fault;
         };
     }},
};

[[noreturn]] void RunWithNoRoomForAThread(const Case& c)
{
    alarm(60);
    PrepareQt();
    const Check work = c.prepare();
    LeaveRoom(6u << 20); // room for the cases' own small pictures
    if (AThreadStarts()) {
        std::fputs("a thread still started under the limit\n", stderr);
        std::_Exit(2);
    }
    const std::string fault = work();
    std::fprintf(stderr, "%s\n", fault.c_str());
    std::_Exit(fault.empty() ? 0 : 1);
}

TEST(ThreadStartDeathTest, WorkGoesOnWhenNoThreadCanStart)
{
    if (Sanitized)
        GTEST_SKIP() << "address-space limits do not mix with the sanitizers";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Case& c : Cases)
        EXPECT_EXIT(RunWithNoRoomForAThread(c), testing::ExitedWithCode(0), "") << c.name;
}

// Qt's pool keeps the threads it was given for good, also where Qt would have
// ended an idle one at once (thread_limit_window.sh runs the program so).
TEST(QtPool, KeepsItsThreadsWhateverQtsExpiry)
{
    QThreadPool* pool = QThreadPool::globalInstance();
    pool->setExpiryTimeout(0);
    PrepareQt();
    EXPECT_LT(pool->expiryTimeout(), 0);
}

// Where Qt's pool cannot have its threads at start-up, the program says so and
// ends, instead of waiting for them.
TEST(ThreadStartDeathTest, StartUpWithoutRoomForThreadsSaysSoAndEnds)
{
    if (Sanitized)
        GTEST_SKIP() << "address-space limits do not mix with the sanitizers";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            alarm(60);
            LeaveRoom(256u << 10); // less than a pool thread's stack of 1 MiB
            PrepareQt();
        },
        testing::ExitedWithCode(1), "not enough memory for its threads");
}

} // namespace
