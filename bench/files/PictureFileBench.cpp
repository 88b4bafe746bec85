// Opening and saving 4096 x 4096, 8192 x 8192 and 16384 x 16384 pictures as
// 24-bit bitmaps through the program's load and save with the band threads,
// each run alternately with what the machine allows for the same bytes, both
// reduced to their medians:
//   load  x_floor   over the same work done the plainest way on the same threads:
//                   the cached file read with pread() in bands into a buffer kept
//                   from run to run, and a new picture's memory (NewImage) touched
//                   once, each band's thread reading its part and touching its rows;
//                   peak_x: the most memory a load in a fresh child process
//                   takes, over the picture's bytes; copies_ms the load as Open
//                   runs it, the view's reduced copies worked out while it
//                   decodes, beside pass_ms, the load and then a pass of its own
//                   over the picture for them
//   save  x_dd      over `dd bs=1M conv=fsync` copying the saved file, which
//                   writes the same bytes and waits for the disk as the save does;
//                   cpu_ms the processor time of the save (all its threads),
//                   dd_cpu_ms dd's, cpu_x_dd the medians' ratio
// first_ms is the first run of each in the process.

#include "support/Baselines.h"

#include "core/files/PictureFile.h"
#include "core/picture/BandPool.h"
#include "core/picture/Memory.h"
#include "core/picture/UsableCpus.h"
#include "core/view/ReducedCopies.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

BandPool& pool()
{
    static BandPool bands(UsableCpus());
    return bands;
}

// A picture whose neighbouring pixels differ, of side pixels.
QImage picture(int side)
{
    QImage image = NewImage(QSize(side, side));
    InBands(pool(), side, side, [&](int top, int bottom) {
        for (int y = top; y < bottom; ++y) {
            auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < side; ++x)
                row[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
        }
    });
    return image;
}

// The program's own bitmap of that side, saved once.
QString savedFile(int side)
{
    static std::map<int, QString> files;
    QString& path = files[side];
    if (path.isEmpty()) {
        path = folder().filePath(QString("source%1.bmp").arg(side));
        if (!SavePicture(picture(side), path, pool(), nullptr))
            path.clear();
    }
    return path;
}

// The file read into the buffer and a new picture of side pixels touched once,
// in bands on the pool's threads: each reads its share of the file with
// pread() and writes its share of the picture's rows.
void readAndTouch(const QString& path, std::vector<char>& buffer, int side)
{
    const int fd = open(QFile::encodeName(path).constData(), O_RDONLY);
    QImage touched = NewImage(QSize(side, side));
    uchar* const bits = touched.bits();
    const qsizetype line = touched.bytesPerLine();
    const qint64 size = qint64(buffer.size());
    InBands(pool(), side, side, [&](int top, int bottom) {
        const qint64 from = size * top / side, to = size * bottom / side;
        for (qint64 at = from; fd >= 0 && at < to;) {
            const ssize_t n = pread(fd, buffer.data() + at, size_t(to - at), at);
            if (n <= 0)
                break;
            at += n;
        }
        std::memset(bits + top * line, 0xff, size_t(bottom - top) * size_t(line));
    });
    close(fd);
    benchmark::DoNotOptimize(buffer.data());
    benchmark::DoNotOptimize(touched.constBits());
}

// The processor time the process and its children that ended have used, in seconds.
double ProcessorSeconds(int who)
{
    rusage use{};
    getrusage(who, &use);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// The most memory, in bytes, that a load of path takes in a child process of
// its own: the peak of its resident memory over what it had before.
qint64 loadPeakBytes(const QString& path)
{
    int channel[2];
    if (pipe(channel) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        const auto resident = [](const char* field) {
            QFile status("/proc/self/status");
            status.open(QIODevice::ReadOnly);
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith(field))
                    return line.mid(qstrlen(field)).trimmed().split(' ').first().toLongLong() << 10;
            return qint64(-1);
        };
        BandPool bands(UsableCpus()); // the parent's threads are not in the child
        QFile clear("/proc/self/clear_refs"); // the peak starts again from here
        clear.open(QIODevice::WriteOnly);
        clear.write("5");
        clear.close();
        const qint64 before = resident("VmRSS:");
        const QImage loaded = LoadPicture(path, bands, nullptr);
        const qint64 peak = loaded.isNull() ? -1 : resident("VmHWM:") - before;
        const bool sent = write(channel[1], &peak, sizeof peak) == sizeof peak;
        _exit(sent ? 0 : 1);
    }
    close(channel[1]);
    qint64 peak = -1;
    if (child < 0 || read(channel[0], &peak, sizeof peak) != sizeof peak)
        peak = -1;
    close(channel[0]);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return peak;
}

void BM_LoadBitmap(benchmark::State& state)
{
    const int side = int(state.range(0));
    const QString path = savedFile(side);
    if (path.isEmpty()) {
        state.SkipWithError("the bitmap cannot be saved");
        return;
    }
    std::vector<char> buffer(QFile(path).size());
    std::memset(buffer.data(), 0, buffer.size());
    const auto load = [&] { benchmark::DoNotOptimize(LoadPicture(path, pool(), nullptr).constBits()); };
    const auto floor = [&] { readAndTouch(path, buffer, side); };
    // Taken as a picture takes them, so that the next set reuses their memory, as in the window.
    ReducedCopies copies;
    const auto withCopies = [&](bool whileDecoding) {
        copies.FollowNextPass();
        const QImage picture = LoadPicture(path, pool(), nullptr, nullptr, whileDecoding ? &copies : nullptr);
        if (!whileDecoding) {
            copies.FollowNextPass();
            FollowAllRows(pool(), &copies, picture, false);
        }
        copies.Replaced(picture);
    };
    const double first = Seconds(load);
    std::vector<double> loads, floors, followed, passed;
    for (auto _ : state) {
        loads.push_back(Seconds(load));
        state.SetIterationTime(loads.back());
        floors.push_back(Seconds(floor));
        followed.push_back(Seconds([&] { withCopies(true); }));
        passed.push_back(Seconds([&] { withCopies(false); }));
    }
    state.counters["copies_ms"] = Median(followed) * 1e3;
    state.counters["pass_ms"] = Median(passed) * 1e3;
    const double pictureBytes = 4.0 * side * side;
    state.counters["first_ms"] = first * 1e3;
    state.counters["floor_ms"] = Median(floors) * 1e3;
    state.counters["x_floor"] = Median(loads) / Median(floors);
    const qint64 peak = loadPeakBytes(path);
    state.counters["peak_MiB"] = double(peak) / (1 << 20);
    state.counters["peak_x"] = double(peak) / pictureBytes;
}

// dd copying from to to, waiting for the disk before it ends.
void ddCopy(const QString& from, const QString& to)
{
    const QByteArray in = "if=" + QFile::encodeName(from), out = "of=" + QFile::encodeName(to);
    char* argv[] = {const_cast<char*>("dd"), const_cast<char*>(in.constData()), const_cast<char*>(out.constData()),
                    const_cast<char*>("bs=1M"), const_cast<char*>("conv=fsync"), const_cast<char*>("status=none"),
                    nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "dd", nullptr, nullptr, argv, environ) == 0)
        waitpid(child, nullptr, 0);
}

void BM_SaveBitmap(benchmark::State& state)
{
    const int side = int(state.range(0));
    const QString source = savedFile(side);
    const QImage image = picture(side);
    const QString path = folder().filePath("saved.bmp"), copy = folder().filePath("dd.bmp");
    const auto save = [&] { benchmark::DoNotOptimize(SavePicture(image, path, pool(), nullptr)); };
    const double first = Seconds(save);
    std::vector<double> saves, dds, cpus, ddCpus;
    for (auto _ : state) {
        const double cpu = ProcessorSeconds(RUSAGE_SELF);
        saves.push_back(Seconds(save));
        cpus.push_back(ProcessorSeconds(RUSAGE_SELF) - cpu);
        state.SetIterationTime(saves.back());
        const double ddCpu = ProcessorSeconds(RUSAGE_CHILDREN);
        dds.push_back(Seconds([&] { ddCopy(source, copy); }));
        ddCpus.push_back(ProcessorSeconds(RUSAGE_CHILDREN) - ddCpu);
    }
    state.counters["first_ms"] = first * 1e3;
    state.counters["dd_ms"] = Median(dds) * 1e3;
    state.counters["x_dd"] = Median(saves) / Median(dds);
    state.counters["cpu_ms"] = Median(cpus) * 1e3;
    state.counters["dd_cpu_ms"] = Median(ddCpus) * 1e3;
    state.counters["cpu_x_dd"] = Median(cpus) / Median(ddCpus);
}
// Fewer runs of the larger sides, which take seconds each.
const bool Registered = [] {
    for (const auto& [side, runs] : {std::pair{4096, 11}, std::pair{8192, 7}, std::pair{16384, 5}})
        for (const auto& [name, bench] : {std::pair{"BM_LoadBitmap", &BM_LoadBitmap}, std::pair{"BM_SaveBitmap", &BM_SaveBitmap}})
            benchmark::RegisterBenchmark(name, bench)->Arg(side)->Iterations(runs)->Unit(benchmark::kMillisecond)->UseManualTime();
    return true;
}();

} // namespace
