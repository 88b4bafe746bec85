// The scratch file the "Sea2" family writes on the writer's thread while its
// walk runs, on 1024 x 768 and 4096 x 4096 pictures; each write runs
// alternately with a memcpy of the same buffer, and "xMemcpy" is the sum of
// the writes over the sum of the memcpys. (The effects themselves, beside
// their baselines and walks: filters_bench, which runs every command.)

#include "support/Baselines.h"
#include "tests/support/TestPictures.h"

#include "core/files/ScratchFile.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <vector>

namespace {

void BM_Sea2ScratchFile(benchmark::State& state)
{
    const QImage picture = MixedPicture(int(state.range(0)), int(state.range(1)), 1);
    QTemporaryDir folder;
    std::vector<char> copy(picture.sizeInBytes());
    double writes = 0, memcpys = 0;
    for (auto _ : state) {
        writes += Seconds([&] { benchmark::DoNotOptimize(ScratchFile({folder.path()}).Write(picture)); });
        memcpys += Seconds([&] {
            std::memcpy(copy.data(), picture.constBits(), copy.size());
            benchmark::ClobberMemory();
        });
    }
    state.counters["xMemcpy"] = writes / memcpys;
}

} // namespace

BENCHMARK(BM_Sea2ScratchFile)->Args({1024, 768})->Args({4096, 4096})->Unit(benchmark::kMillisecond);
