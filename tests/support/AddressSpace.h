#pragma once
// Memory running out, made to happen: the process's address space held to what
// it has mapped and a little more.

#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool Sanitized = true; // the sanitizers reserve more address space than any limit allows
#else
inline constexpr bool Sanitized = false;
#endif

// Holds the address space to what the process uses and room bytes more, until
// AnyRoom (only the soft limit is lowered, so no privilege is needed to raise it).
inline void LeaveRoom(rlim_t room)
{
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = pages * rlim_t(sysconf(_SC_PAGESIZE)) + room;
    setrlimit(RLIMIT_AS, &limit);
}

inline void AnyRoom()
{
    rlimit limit{};
    getrlimit(RLIMIT_AS, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_AS, &limit);
}
