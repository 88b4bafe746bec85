#include "core/picture/BandPool.h"

#include <sched.h>

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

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

thread_local int BandsOverride = 0;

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

struct BandPool::Batch {
    const void* band;
    void (*call)(const void*, int);
    int count;
    int next;       // the first band not yet started
    int unfinished; // bands not yet finished, started or not
    std::exception_ptr error;
    std::condition_variable done;
};

BandPool& BandPool::shared()
{
    static BandPool pool;
    return pool;
}

BandPool::BandPool()
{
    const int helpers = UsableCpus() - 1;
    m_helpers.reserve(helpers);
    for (int i = 0; i < helpers; ++i) {
        try {
            m_helpers.emplace_back(&BandPool::help, this);
        } catch (const std::system_error&) {
            break; // the threads that did start, and the caller, do all bands
        }
    }
}

BandPool::~BandPool()
{
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_queued.notify_all();
    for (std::thread& t : m_helpers)
        t.join();
}

int BandPool::take(Batch& batch)
{
    const int i = batch.next++;
    if (batch.next == batch.count)
        m_queue.erase(std::find(m_queue.begin(), m_queue.end(), &batch));
    return i;
}

void BandPool::finished(Batch& batch, std::exception_ptr error)
{
    if (error && !batch.error)
        batch.error = std::move(error);
    // The caller cannot leave before this thread lets go of the mutex, so the
    // batch, which lives on the caller's stack, outlives the notice.
    if (--batch.unfinished == 0)
        batch.done.notify_one();
}

void BandPool::work(Batch& batch, std::unique_lock<std::mutex>& lock)
{
    const int i = take(batch);
    lock.unlock();
    std::exception_ptr error;
    try {
        batch.call(batch.band, i);
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    finished(batch, std::move(error));
}

void BandPool::help()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_queued.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
        if (m_queue.empty())
            return;
        work(*m_queue.front(), lock);
    }
}

void BandPool::runErased(int count, const void* band, void (*call)(const void*, int))
{
    Batch batch{band, call, count, 0, count, nullptr, {}};
    std::unique_lock lock(m_mutex);
    m_queue.push_back(&batch);
    for (int i = 1; i < std::min(count, threads()); ++i)
        m_queued.notify_one();
    // The caller takes bands of its own batch too, so a batch finishes even
    // when every helper is busy with another caller's.
    while (batch.next < batch.count)
        work(batch, lock);
    batch.done.wait(lock, [&] { return batch.unfinished == 0; });
    lock.unlock();
    if (batch.error)
        std::rethrow_exception(batch.error);
}

ScopedBandCount::ScopedBandCount(int bands) : m_outer(BandsOverride)
{
    BandsOverride = std::max(1, bands);
}

ScopedBandCount::~ScopedBandCount()
{
    BandsOverride = m_outer;
}

int BandCount(int rows, qsizetype pixelsPerRow)
{
    if (BandsOverride > 0)
        return std::min(BandsOverride, rows);
    const qsizetype byWork = qsizetype(rows) * pixelsPerRow / PixelsPerBand;
    if (byWork < 2)
        return 1; // and the pool is not even started
    return int(std::min<qsizetype>({byWork, BandPool::shared().threads(), rows}));
}
