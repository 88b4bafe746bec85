// What keeping the history costs the user:
//   BM_BrushStroke   one move of a size-200 brush in a stroke over a 1024 x 768
//                    picture, with the history kept and without (goal: under 1 ms)
//   BM_FilterStep    "RED1" on 4096 x 4096 through the edit path with its step,
//                    x_filter = its time over the filter alone on the same buffer (goal: 2x)
//   BM_UndoRedo      Undo and Redo of that whole-picture step, x_memcpy = its time over
//                    one memcpy of the picture (goal: about 1)

#include "support/Baselines.h"
#include "tests/support/TestPictures.h"

#include "core/commands/FilterCommands.h"
#include "core/filters/ColorFilters.h"
#include "core/picture/History.h"
#include "core/picture/Picture.h"
#include "windows/image/DrawingTools.h"


namespace {

void BM_BrushStroke(benchmark::State& state)
{
    const bool history = state.range(0);
    Picture picture(1024, 768);
    if (history)
        picture.KeepHistory(History::DefaultBudget());
    float x = 3000;
    for (auto _ : state) {
        BrushTool(picture, x, 5760, RGB(20, 40, 60), 200);
        x = x > 12000 ? 3000 : x + 45; // a drag across, three pixels a move
    }
    picture.EndStroke();
    state.SetLabel(history ? "history" : "no history");
}
BENCHMARK(BM_BrushStroke)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

double FilterAloneSeconds(const QImage& source)
{
    QImage image = source.copy();
    return BestSeconds([&] { TintFilter(image, image, Channel::Red, 5); });
}

void BM_FilterStep(benchmark::State& state)
{
    const QImage source = MixedPicture(4096, 4096, 1);
    Picture picture(source);
    picture.KeepHistory(History::DefaultBudget());
    double total = 0;
    for (auto _ : state)
        total += Seconds([&] {
            if (!RunFilterCommand(picture, FilterCommand::Red, FilterSettings()))
                state.SkipWithError("the command failed");
        });
    state.counters["x_filter"] = total / state.iterations() / FilterAloneSeconds(source);
}
BENCHMARK(BM_FilterStep)->Unit(benchmark::kMillisecond);

void BM_UndoRedo(benchmark::State& state)
{
    const QImage source = MixedPicture(4096, 4096, 1);
    Picture picture(source);
    picture.KeepHistory(History::DefaultBudget());
    if (!RunFilterCommand(picture, FilterCommand::Red, FilterSettings()))
        state.SkipWithError("the command failed");
    double total = 0;
    for (auto _ : state)
        total += Seconds([&] {
            picture.Undo();
            picture.Redo();
        });
    state.counters["x_memcpy"] = total / state.iterations() / 2 / MemcpySeconds(source);
}
BENCHMARK(BM_UndoRedo)->Unit(benchmark::kMillisecond);

} // namespace
