// Preloaded into the program by thread_limit_window.sh. Qt's pool is as it would
// be once its expiry had run out: it ends each of its threads as soon as it is
// idle (Qt's own expiry is 30 seconds); the program's own setting, made later,
// holds. And once the process gets SIGUSR1, no thread starts any more, as where
// there is no room left for one's stack (glibc would still hand a new thread the
// stack of one that ended, so a limit of the address space alone does not do).

#include <QThreadPool>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <dlfcn.h>
#include <pthread.h>

static std::atomic<bool> ranOut = false;

[[gnu::constructor]] static void SetUp()
{
    QThreadPool::globalInstance()->setExpiryTimeout(0);
    std::signal(SIGUSR1, [](int) { ranOut = true; });
}

extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*run)(void*),
                              void* argument)
{
    if (ranOut)
        return EAGAIN;
    static const auto next = reinterpret_cast<decltype(&pthread_create)>(dlsym(RTLD_NEXT, "pthread_create"));
    return next(thread, attributes, run, argument);
}
