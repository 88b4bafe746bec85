// "Sea" and the "Sea2" family when their working copy cannot be had: they
// throw std::bad_alloc before changing a pixel, and never write through a
// buffer that was not given.

#include "core/effects/Sea.h"
#include "core/effects/Sea2.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define TINTORA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TINTORA_SANITIZED 1
#endif
#endif

namespace {

constexpr int Side = 8192; // 256 MiB of pixels

QRgb PatternAt(int x, int y)
{
    return 0xff000000u | ((unsigned(x) * 2654435761u) ^ (unsigned(y) * 40503u)) & 0xffffffu;
}

bool HoldsPattern(const QImage& picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if (row[x] != PatternAt(x, y))
                return false;
    }
    return true;
}

// What the child reports through its exit status.
enum Outcome { Refused = 0, Ran = 1, Changed = 2, NoCanvas = 3 };

// Runs effect on a Side x Side canvas in a child whose address space has room
// for the canvas and little more.
int OutcomeInChild(const std::function<void(QImage&)>& effect)
{
    const pid_t child = fork();
    if (child == 0) {
        QImage canvas(Side, Side, QImage::Format_RGB32);
        if (canvas.isNull())
            _exit(NoCanvas);
        for (int y = 0; y < Side; ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(canvas.scanLine(y));
            for (int x = 0; x < Side; ++x)
                row[x] = PatternAt(x, y);
        }
        long pages = 0;
        if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        const rlim_t room = rlim_t(pages) * sysconf(_SC_PAGESIZE) + (rlim_t(64) << 20);
        const rlimit limit{room, room};
        setrlimit(RLIMIT_AS, &limit);
        try {
            effect(canvas);
        } catch (const std::bad_alloc&) {
            _exit(HoldsPattern(canvas) ? Refused : Changed);
        }
        _exit(Ran);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        return -WTERMSIG(status);
    return WEXITSTATUS(status);
}

TEST(ShortMemory, EffectsRefuseBeforeChangingAPixel)
{
#ifdef TINTORA_SANITIZED
    GTEST_SKIP() << "the sanitizers reserve far more address space than the limit leaves";
#endif
    struct Case {
        const char* name;
        std::function<void(QImage&)> effect;
    } cases[] = {
        {"Sea", [](QImage& canvas) { Sea(canvas, 200); }},
        // A copy smaller than the canvas is padded to the canvas's size first.
        {"Sea2 XY from a smaller copy",
         [](QImage& canvas) { Sea2(canvas, canvas.copy(0, 0, 16, 16), 200, Sea2Mode::XY); }},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutcomeInChild(c.effect), Refused) << c.name << " (negative: killed by that signal)";
}

} // namespace
