// From nothing to the main window and the image window on the screen, as the
// program starts, and down again.

#include "frame/MDIForm1.h"
#include "windows/Forms.h"
#include "windows/image/Form1.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <benchmark/benchmark.h>

static void BM_StartUpToFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        Form1& image = Window<Form1>();
        // Shown means exposed and painted once.
        if (!QTest::qWaitForWindowExposed(&Window<MDIForm1>()))
            state.SkipWithError("the main window never appeared");
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(&image);

        state.PauseTiming();
        Window<MDIForm1>().mnuEnd_Click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond);
