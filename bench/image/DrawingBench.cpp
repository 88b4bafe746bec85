// One mouse move of the brush, the eraser and the spray, and a pencil segment
// across a 1024 x 768 canvas, each beside the same drawing done with a plain
// QPainter on a QImage. Counters: x_vs_QPainter is how many times faster the
// tool is than that baseline; repainted is the share of the canvas the repaint
// after a move covers.

#include "tests/support/Paints.h"
#include "windows/controls/Canvas.h"
#include "core/tools/DrawingTools.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTest>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <functional>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int CanvasWidth = 1024, CanvasHeight = 768;
constexpr ColorValue Ink = RGB(20, 40, 60);

// The mouse at the canvas's centre, or on its left edge where half the drawing is clipped.
QPointF mouseAt(int edge)
{
    return edge ? QPointF(0, CanvasHeight / 2 * 15) : QPointF(CanvasWidth / 2 * 15, CanvasHeight / 2 * 15);
}

double seconds(Clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Mean time of the baseline, a painter opened on the image for every move as a
// Qt program would.
double baselineSeconds(const std::function<void(QPainter&)>& draw)
{
    QImage image(CanvasWidth, CanvasHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    int runs = 0;
    Clock::duration total{};
    while (runs < 20 || total < std::chrono::milliseconds(100)) {
        const auto start = Clock::now();
        {
            QPainter painter(&image);
            painter.setPen(QPen(QColor::fromRgb(ToRgb32(Ink)), 1));
            painter.setBrush(Qt::NoBrush);
            draw(painter);
        }
        total += Clock::now() - start;
        ++runs;
    }
    benchmark::DoNotOptimize(image.constBits());
    return seconds(total) / runs;
}

void compare(benchmark::State& state, const std::function<void(Picture&)>& tool,
             const std::function<void(QPainter&)>& baseline)
{
    const double baseline_s = baselineSeconds(baseline);
    Canvas view(nullptr, CanvasWidth, CanvasHeight);
    Picture& canvas = view.picture();
    view.show();
    if (!QTest::qWaitForWindowExposed(&view)) {
        state.SkipWithError("no window for the canvas");
        return;
    }
    Paints painted(&view);
    // The last move's repaint handed to Qt, then painted.
    const auto repaint = [&] {
        painted.reset();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        return painted.pixels;
    };
    repaint();
    double total = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        tool(canvas);
        const double elapsed = seconds(Clock::now() - start);
        state.SetIterationTime(elapsed);
        total += elapsed;
        repaint();
    }
    benchmark::DoNotOptimize(canvas.Image().constBits());
    state.counters["x_vs_QPainter"] = baseline_s / (total / double(state.iterations()));
    state.counters["repainted"] = double(painted.pixels) / (double(CanvasWidth) * CanvasHeight);
}

void BM_Brush(benchmark::State& state)
{
    const int size = int(state.range(0));
    const QPointF m = mouseAt(int(state.range(1)));
    const float x = float(m.x()), y = float(m.y());
    compare(
        state, [&](Picture& c) { BrushTool(c, x, y, Ink, size); },
        [&](QPainter& p) {
            const QPointF centres[] = {{x / 15, y / 15}, {x / 15 + 1, y / 15 + 1}, {x / 15, y / 15 + 1}};
            for (int r = 0; r < size; ++r)
                for (const QPointF& c : centres)
                    p.drawEllipse(c, r, r);
        });
}

void BM_Eraser(benchmark::State& state)
{
    const int size = int(state.range(0));
    const QPointF m = mouseAt(int(state.range(1)));
    compare(
        state, [&](Picture& c) { EraserTool(c, float(m.x()), float(m.y()), Ink, size); },
        [&](QPainter& p) {
            const double s = size / 2.0;
            p.fillRect(QRectF(m.x() / 15 - s, m.y() / 15 - s, size + 1, size + 1),
                       QColor::fromRgb(ToRgb32(Ink)));
        });
}

void BM_Spray(benchmark::State& state)
{
    const int size = int(state.range(0));
    const QPointF m = mouseAt(int(state.range(1)));
    RandomGenerator random, baseline;
    random.Randomize(1.5f);
    baseline.Randomize(1.5f);
    compare(
        state, [&](Picture& c) { SprayTool(c, float(m.x()), float(m.y()), Ink, size, random); },
        [&](QPainter& p) {
            const double s = size / 2.0;
            for (int a = 0; a <= size; ++a)
                for (int b = 0; b <= size; ++b) {
                    const int d = int(std::floor(10.0 * baseline.Rnd()));
                    if (d == 3 || d == 5)
                        p.drawPoint(QPointF(m.x() / 15 - s + a, m.y() / 15 - s + b));
                }
        });
}

void BM_PencilAcross1024x768(benchmark::State& state)
{
    compare(
        state,
        [](Picture& c) {
            c.setCurrentX(0);
            c.setCurrentY(0);
            PencilTool(c, (CanvasWidth - 1) * 15, (CanvasHeight - 1) * 15, Ink);
        },
        [](QPainter& p) { p.drawLine(0, 0, CanvasWidth - 1, CanvasHeight - 1); });
}

void sizesAndPlaces(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"size", "edge"});
    for (int size : {10, 50, 200})
        for (int edge : {0, 1})
            b->Args({size, edge});
    b->UseManualTime()->Unit(benchmark::kMicrosecond);
}

} // namespace

BENCHMARK(BM_Brush)->Apply(sizesAndPlaces);
BENCHMARK(BM_Eraser)->Apply(sizesAndPlaces);
BENCHMARK(BM_Spray)->Apply(sizesAndPlaces);
BENCHMARK(BM_PencilAcross1024x768)->UseManualTime()->Unit(benchmark::kMicrosecond);
