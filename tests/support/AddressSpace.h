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

// Holds the address space to what the process uses and room bytes more.
inline void LeaveRoom(rlim_t room)
{
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    const rlim_t limit = pages * rlim_t(sysconf(_SC_PAGESIZE)) + room;
    const rlimit both{limit, limit};
    setrlimit(RLIMIT_AS, &both);
}
