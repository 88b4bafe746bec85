// From exec to the program's first window on the screen, as the user starts
// it: the whole process, timed until the X server maps its first top-level
// window, then ended. first_ms is the first start of the run (the program's
// files perhaps not yet in the page cache), beside the median of the repeats.
// Needs a real X server: run it under Xvfb with DISPLAY set.

#include "support/Baselines.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include <X11/Xlib.h> // apart from the program's headers: X11 has a type named Window

namespace {

// Starts the program, waits for the server to map a window on the root, ends
// it; the seconds from the spawn to the map, or a negative number.
double StartToFirstMap(Display* display)
{
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, True); // nothing mapped before the spawn counts
    char program[] = TINTORA_PROGRAM;
    char* argv[] = {program, nullptr};
    pid_t child = 0;
    double seconds = -1;
    const auto start = std::chrono::steady_clock::now();
    if (posix_spawn(&child, program, nullptr, nullptr, argv, environ) != 0)
        return -1;
    // Ten seconds at most, and not past the program's end.
    while (seconds < 0 && std::chrono::steady_clock::now() - start < std::chrono::seconds(10) &&
           waitpid(child, nullptr, WNOHANG) == 0) {
        if (!XPending(display)) {
            pollfd connection{ConnectionNumber(display), POLLIN, 0};
            poll(&connection, 1, 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == MapNotify)
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    XSelectInput(display, DefaultRootWindow(display), NoEventMask);
    XSync(display, True);
    return seconds;
}

void BM_ExecToFirstMap(benchmark::State& state)
{
    setenv("QT_QPA_PLATFORM", "xcb", 1); // for the program started, whatever the benchmark runs on
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        state.SkipWithError("no X server: run it with DISPLAY set");
        return;
    }
    const double first = StartToFirstMap(display);
    std::vector<double> starts;
    for (auto _ : state) {
        starts.push_back(StartToFirstMap(display));
        if (starts.back() < 0) {
            state.SkipWithError("the program did not start");
            break;
        }
        state.SetIterationTime(starts.back());
    }
    XCloseDisplay(display);
    state.counters["first_ms"] = first * 1e3;
    state.counters["median_ms"] = Median(starts) * 1e3;
}
BENCHMARK(BM_ExecToFirstMap)->Unit(benchmark::kMillisecond)->Iterations(15)->UseManualTime();

} // namespace
