#include "core/picture/UsableCpus.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

namespace {

std::string FileText(const std::string& path)
{
    std::ifstream in(path);
    std::string text;
    std::getline(in, text, '\0');
    return text;
}

long long Number(const std::string& text)
{
    const char* begin = text.data();
    while (begin != text.data() + text.size() && *begin == ' ')
        ++begin;
    long long n = 0;
    if (std::from_chars(begin, text.data() + text.size(), n).ec != std::errc())
        return 0;
    return n;
}

int AffinityCpus()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return int(std::max(1u, std::thread::hardware_concurrency())); // more CPUs than the set holds
}

bool HasCpuController(const std::string& controllers)
{
    std::istringstream list(controllers);
    for (std::string name; std::getline(list, name, ',');)
        if (name == "cpu")
            return true;
    return false;
}

// The smallest quota on the control group of this process or any group above
// it, in the unified hierarchy and in a separate cpu hierarchy; 0 for none.
int QuotaCpus()
{
    int limit = 0;
    auto lower = [&](int cpus) {
        if (cpus > 0 && (limit == 0 || cpus < limit))
            limit = cpus;
    };
    std::ifstream groups("/proc/self/cgroup");
    // Each line is "id:controllers:path"; the unified hierarchy has id 0 and no controllers.
    for (std::string line; std::getline(groups, line);) {
        const auto first = line.find(':'), second = line.find(':', first + 1);
        if (second == std::string::npos)
            continue;
        const std::string controllers = line.substr(first + 1, second - first - 1);
        const bool unified = line.compare(0, first, "0") == 0 && controllers.empty();
        if (!unified && !HasCpuController(controllers))
            continue;
        const std::string root = unified ? "/sys/fs/cgroup" : "/sys/fs/cgroup/cpu";
        // Inside a container the path may name the group as the host sees it,
        // which does not exist here; the folders above it still do.
        for (std::string path = line.substr(second + 1);; path.erase(path.rfind('/'))) {
            const std::string folder = root + path;
            if (unified) {
                std::istringstream max(FileText(folder + "/cpu.max"));
                std::string quota, period;
                max >> quota >> period;
                lower(CpusOfQuota(quota, period));
            } else {
                lower(CpusOfQuota(FileText(folder + "/cpu.cfs_quota_us"),
                                  FileText(folder + "/cpu.cfs_period_us")));
            }
            if (path.find('/') == std::string::npos || path == "/")
                break;
        }
    }
    return limit;
}

} // namespace

int CpusOfQuota(const std::string& quota, const std::string& period)
{
    const long long q = Number(quota), p = Number(period);
    if (q <= 0 || p <= 0)
        return 0;
    return int(std::max(1LL, (q + p - 1) / p));
}

int UsableCpus()
{
    const int affinity = AffinityCpus(), quota = QuotaCpus();
    return quota > 0 ? std::min(affinity, quota) : affinity;
}
