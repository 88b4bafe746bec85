// Opening and saving a 4096 x 4096 picture through the program's load and save,
// beside plain QImageReader and QImageWriter on the same file. The save also
// flushes to disk and renames, which the plain writer does not; see the ratios.

#include "core/files/PictureFile.h"

#include <QImageReader>
#include <QElapsedTimer>
#include <QImageWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

QTemporaryDir& folder()
{
    static QTemporaryDir dir;
    return dir;
}

const QImage& picture()
{
    static const QImage image = [] {
        QImage img(4096, 4096, QImage::Format_RGB32);
        for (int y = 0; y < img.height(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                row[x] = qRgb(x & 255, y & 255, (x ^ y) & 255);
        }
        return img;
    }();
    return image;
}

// Times a few runs of the baseline and reports ours over it as "vs_plain".
template <class F> void reportRatio(benchmark::State& state, double ourSeconds, F baseline)
{
    constexpr int Runs = 3;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < Runs; ++i)
        baseline();
    const double plainSeconds = timer.nsecsElapsed() / 1e9 / Runs;
    state.counters["vs_plain"] = ourSeconds / plainSeconds;
}

void plainRead(const QString& path)
{
    QImageReader reader(path);
    QImage image = reader.read();
    benchmark::DoNotOptimize(image.constBits());
}

void plainWrite(const QString& path)
{
    QImageWriter writer(path, "bmp");
    benchmark::DoNotOptimize(writer.write(picture()));
}

// The file both loads read: the program's own bitmap.
const QString& savedFile()
{
    static const QString path = [] {
        const QString p = folder().filePath("source.bmp");
        SavePicture(picture(), p, nullptr);
        return p;
    }();
    return path;
}

void BM_LoadPicture(benchmark::State& state)
{
    savedFile(); // written before timing starts
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        QImage image = LoadPicture(savedFile(), nullptr);
        benchmark::DoNotOptimize(image.constBits());
    }
    reportRatio(state, timer.nsecsElapsed() / 1e9 / state.iterations(),
                [] { plainRead(savedFile()); });
}
BENCHMARK(BM_LoadPicture)->Unit(benchmark::kMillisecond);

void BM_PlainQImageReader(benchmark::State& state)
{
    for (auto _ : state)
        plainRead(savedFile());
}
BENCHMARK(BM_PlainQImageReader)->Unit(benchmark::kMillisecond);

void BM_SavePicture(benchmark::State& state)
{
    const QString path = folder().filePath("saved.bmp");
    const QString plainPath = folder().filePath("plain.bmp");
    picture();
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state)
        benchmark::DoNotOptimize(SavePicture(picture(), path, nullptr));
    reportRatio(state, timer.nsecsElapsed() / 1e9 / state.iterations(),
                [&] { plainWrite(plainPath); });
}
BENCHMARK(BM_SavePicture)->Unit(benchmark::kMillisecond);

void BM_PlainQImageWriter(benchmark::State& state)
{
    const QString path = folder().filePath("plain.bmp");
    for (auto _ : state)
        plainWrite(path);
}
BENCHMARK(BM_PlainQImageWriter)->Unit(benchmark::kMillisecond);

} // namespace
