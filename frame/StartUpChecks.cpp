#include "frame/StartUpChecks.h"

#include "core/picture/UsableCpus.h"
#include "frame/QtSetUp.h"

#include <QByteArray>
#include <QList>
#include <QSize>
#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <malloc.h>
#include <mutex>
#include <new>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// What Qt takes as it opens the display: its platform plugin with the
// libraries it loads, their first allocations and the stack of its X event
// queue's thread (36 MiB on Debian 12).
constexpr size_t OpeningBytes = size_t(40) << 20;

// What the windows take beside the stacks of the threads still to come and the
// main window's backing store: icons, fonts, the blank picture and its history
// (under 8 MiB).
constexpr size_t WindowsBytes = size_t(16) << 20;

const char* const NoMemory = "Tintora cannot start: there is not enough memory.\n";

std::atomic<bool> starting = false;
std::terminate_handler defaultTerminate = nullptr;

[[noreturn]] void cannotStart(const char* why)
{
    std::fputs(why, stderr);
    std::_Exit(1);
}

// An allocation that throws while the windows come up (Qt's X backing store,
// say) ends the start-up as too little memory does, not with an abort.
void onTerminate()
{
    if (starting) {
        if (const std::exception_ptr thrown = std::current_exception()) {
            try {
                std::rethrow_exception(thrown);
            } catch (const std::bad_alloc&) {
                cannotStart(NoMemory);
            } catch (...) {
            }
        }
    }
    defaultTerminate ? defaultTerminate() : std::abort();
}

// What a thread started without attributes gets for its stack (from the stack
// limit the process started with).
size_t defaultStackBytes()
{
    size_t bytes = size_t(8) << 20;
    pthread_attr_t attributes;
    if (pthread_getattr_default_np(&attributes) == 0) {
        pthread_attr_getstacksize(&attributes, &bytes);
        pthread_attr_destroy(&attributes);
    }
    return bytes;
}

// Whether bytes of memory can be mapped at once: the address-space and data
// limits, and under strict overcommit the commit limit, all allow them.
bool memoryFor(size_t bytes)
{
    void* block = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (block == MAP_FAILED)
        return false;
    ::munmap(block, bytes);
    return true;
}

// Whether count threads can run at the same time; each waits for the last.
bool threadsFor(int count)
{
    std::mutex mutex;
    std::condition_variable released;
    bool go = false;
    std::vector<std::thread> started;
    started.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        try {
            started.emplace_back([&] {
                std::unique_lock lock(mutex);
                released.wait(lock, [&] { return go; });
            });
        } catch (const std::system_error&) {
            break;
        }
    }
    const bool all = int(started.size()) == count;
    {
        std::lock_guard lock(mutex);
        go = true;
    }
    released.notify_all();
    for (std::thread& t : started)
        t.join();
    return all;
}

// Qt's messages while it opens the display.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::mutex heldLock;
QList<HeldMessage> held;
QtMessageHandler qtHandler = nullptr;

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type != QtFatalMsg) {
        std::lock_guard lock(heldLock);
        held.append({type, context.category, text});
        return;
    }
    // Qt ends the program here: it found no display, or could not open it.
    const QByteArray x = qgetenv("DISPLAY"), wayland = qgetenv("WAYLAND_DISPLAY");
    if (x.isEmpty() && wayland.isEmpty())
        cannotStart("Tintora cannot start: there is no display to show its windows on (DISPLAY is not set).\n");
    std::fprintf(stderr, "Tintora cannot start: the display \"%s\" cannot be opened.\n",
                 (x.isEmpty() ? wayland : x).constData());
    std::_Exit(1);
}

// Whether the process's address space or data is held to a limit.
bool memoryLimited()
{
    rlimit as{}, data{};
    return (::getrlimit(RLIMIT_AS, &as) == 0 && as.rlim_cur != RLIM_INFINITY) ||
           (::getrlimit(RLIMIT_DATA, &data) == 0 && data.rlim_cur != RLIM_INFINITY);
}

// The stacks of the threads that come once the display is open: the D-Bus
// connection of the accessibility bridge, Qt's pool and the main window's band
// pool, all at once.
size_t laterStacks()
{
    const size_t stack = defaultStackBytes();
    return stack + PoolThreads * PoolStackBytes + size_t(UsableCpus() - 1) * stack;
}

} // namespace

void CheckRoomForQt()
{
    // Each thread that allocates would otherwise get an arena of the allocator's
    // own, 64 MiB of address space (128 while it is made), up to 8 a CPU: under a
    // limit the first threads' arenas would take the room the windows need. With
    // one arena the threads share it; large blocks, such as pictures, are mapped
    // on their own all the same.
    if (memoryLimited())
        mallopt(M_ARENA_MAX, 1);
    // The threads Qt waits for: its X event queue, the bridge's and its pool's.
    const int qtThreads = 2 + PoolThreads;
    if (!memoryFor(OpeningBytes + laterStacks() + WindowsBytes) || !threadsFor(qtThreads))
        cannotStart(NoMemory);
    starting = true;
    defaultTerminate = std::set_terminate(onTerminate);
}

void CheckRoomForTheWindows(QSize screen)
{
    const size_t backingStore = 4 * size_t(screen.width()) * size_t(screen.height());
    if (!memoryFor(laterStacks() + WindowsBytes + backingStore))
        cannotStart(NoMemory);
}

void BeginOpeningDisplay()
{
    qtHandler = qInstallMessageHandler(holdMessage);
}

void EndOpeningDisplay()
{
    qInstallMessageHandler(qtHandler);
    std::lock_guard lock(heldLock);
    for (const HeldMessage& m : held)
        qt_message_output(m.type, {nullptr, 0, nullptr, m.category.isNull() ? nullptr : m.category.constData()},
                          m.text);
    held.clear();
}

void EndStartUp()
{
    starting = false;
}
