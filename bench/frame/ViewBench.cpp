// The image window's view at its scales, from the request to the window
// system's having the pixels (on a real X server, after a round trip to it):
//   BM_Repaint/step        a 1920 x 1080 view of a 16384 x 16384 picture at each
//                          step; cold_ms is the first repaint after "RED1" on the
//                          whole picture
//   BM_ZoomStep/step       Ctrl+= from the step on the program's image window with
//                          that picture, alternating with Ctrl+- back; cold_ms the
//                          first, right after the picture was opened anew
//   BM_FirstZoomOuts       Ctrl+- step by step from 100 % to 3 % on an image window
//                          with that picture just opened: each press the first visit
//                          of its step (<percent>_ms, medians over the runs)
//   BM_ThirdFrom/level     the 33 % view's pixels of that 1920 x 1080 area worked out
//                          from the picture (0) or from its half (1)
//   BM_BrushAtScale/percent  a size-200 brush move and its repaint on the shown image
//                          window at the scale, alternating with the same move at 100 %,
//                          each three pixels on along a drag into fresh picture; x_100 =
//                          the medians' ratio, drawing_ms the move's drawing into the
//                          picture alone, painted_kpixels the screen pixels repainted
//   BM_BrushWithStatusLine the processor time of a size-200 brush move in a drag
//                          (120 moves a second) with the status line shown, alternating
//                          with it hidden; x_hidden = the medians' ratio
// Goals: 16 ms for a repaint and a zoom step, x_100 within 1.2, x_hidden within 1.1.
// Run it on the offscreen platform (the default here) or on a real X server with
// QT_QPA_PLATFORM=xcb, under Xvfb -screen 0 1920x1080x24 for the program's workspace
// to be that large; taskset -c 0,1 runs it on two CPUs.

#include "support/Baselines.h"
#include "support/RoundTrip.h"
#include "tests/support/Paints.h"
#include "tests/support/TestPictures.h"

#include "core/commands/FilterCommands.h"
#include "core/picture/BandPool.h"
#include "core/picture/UsableCpus.h"
#include "core/view/ReducedCopies.h"
#include "core/view/ScaledPixels.h"
#include "frame/MDIForm1.h"
#include "windows/Forms.h"
#include "windows/controls/Canvas.h"
#include "windows/image/Form1.h"

#include <QAction>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

namespace {

constexpr QSize ViewArea(1920, 1080);

// The picture every view benchmark shows, made once.
const QImage& HugePicture()
{
    static const QImage picture = MixedPicture(16384, 16384, 7);
    return picture;
}

// Runs the event loop until the widget has painted, then waits for the X server.
void UntilPainted(Paints& paints)
{
    const int before = paints.count;
    for (int i = 0; i < 100 && paints.count == before; ++i)
        QCoreApplication::processEvents();
    RoundTrip();
}

// Lets everything a change of scale or layout set going come to rest.
void Settle()
{
    QTest::qWait(20);
    RoundTrip();
}

// A 1920 x 1080 top-level window with the huge picture's canvas in it.
struct ShownCanvas {
    BandPool pool{UsableCpus()};
    QWidget window;
    Canvas canvas{&window, HugePicture()};
    Paints paints{&canvas};

    ShownCanvas()
    {
        canvas.setBandPool(pool);
        canvas.picture().KeepHistory(History::DefaultBudget()); // as the image window's
        window.resize(ViewArea);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qFatal("the window never showed");
    }

    // The middle of the view in the middle of the window.
    void show(ViewScale scale)
    {
        canvas.setScale(scale);
        canvas.move(QPoint(ViewArea.width() - canvas.width(), ViewArea.height() - canvas.height()) / 2);
        canvas.repaint();
        RoundTrip();
    }
};

void BM_Repaint(benchmark::State& state)
{
    ShownCanvas shown; // gone before the application is
    const ViewStep& step = ViewSteps[state.range(0)];
    shown.show(step.scale);
    // What a command on the whole picture leaves to the next repaint.
    if (!RunFilterCommand(shown.canvas.picture(), FilterCommand::Red, {.pool = shown.pool})) {
        state.SkipWithError("no memory for the command");
        return;
    }
    const double cold = Seconds([&] {
        shown.canvas.repaint();
        RoundTrip();
    });
    for (auto _ : state) {
        shown.canvas.repaint();
        RoundTrip();
    }
    const QRect painted = shown.canvas.rect() & QRect(-shown.canvas.pos(), ViewArea);
    state.counters["cold_ms"] = cold * 1e3;
    state.counters["Mpixels"] = painted.width() * double(painted.height()) / 1e6;
    state.SetLabel(step.percent);
}
BENCHMARK(BM_Repaint)->DenseRange(0, ViewStepCount - 1)->Unit(benchmark::kMillisecond);

void BM_ThirdFrom(benchmark::State& state)
{
    const int level = int(state.range(0));
    BandPool pool(UsableCpus());
    ReducedCopies copies;
    const QImage* source = level ? copies.At(pool, HugePicture(), level, HugePicture().rect()) : &HugePicture();
    const ViewScale rest = level ? ViewScale{2, 3} : ViewScale{1, 3};
    QImage out(ViewArea, QImage::Format_RGB32);
    const QRect area(QPoint(2000, 2000), ViewArea);
    for (auto _ : state) {
        AveragePixels(pool, *source, rest, area, out);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ThirdFrom)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The program's image window on the screen with a picture.
Form1& ShownImageWindow(const QImage& picture)
{
    Form1& image = Window<Form1>();
    if (image.Pc->picture().size() != picture.size()) {
        if (!image.Pc->picture().Replace("Open", picture))
            qFatal("no memory for the picture");
        image.Timer1_Timer();
        if (!QTest::qWaitForWindowExposed(&Window<MDIForm1>()))
            qFatal("the main window never showed");
    }
    QCoreApplication::processEvents();
    return image;
}

// The picture as Open leaves it: taken whole, its view's reduced copies made.
void OpenAnew(Form1& image)
{
    FollowAllRows(Window<MDIForm1>().Bands, image.Pc->CopiesOfNewPixels(), HugePicture(), false);
    if (!image.Pc->picture().Replace("Open", HugePicture()))
        qFatal("no memory for the picture");
}

void BM_ZoomStep(benchmark::State& state)
{
    Form1& image = ShownImageWindow(HugePicture());
    MDIForm1& main = Window<MDIForm1>();
    Paints paints(image.Pc);
    const int from = int(state.range(0));
    image.Zoom(ViewSteps[from].scale, QPoint(), QPointF());
    main.keyFitWindow_Press(); // the window in the workspace's corner
    image.Zoom(ViewSteps[from].scale, QPoint(), QPointF());
    UntilPainted(paints);
    OpenAnew(image);
    UntilPainted(paints);
    auto step = [&](int i) {
        (i % 2 ? main.keyZoomOut : main.keyZoomIn)->trigger();
        UntilPainted(paints);
    };
    const double cold = Seconds([&] { step(0); });
    int i = 1;
    for (auto _ : state)
        step(i++);
    if (i % 2)
        step(i);
    const QSize shown = main.ClientArea->viewport()->size();
    state.counters["cold_ms"] = cold * 1e3;
    state.counters["workspace_Mpixels"] = shown.width() * double(shown.height()) / 1e6;
    state.SetLabel(std::string(ViewSteps[from].percent) + " and " + ViewSteps[from + 1].percent);
}
BENCHMARK(BM_ZoomStep)->DenseRange(0, ViewStepCount - 2)->Unit(benchmark::kMillisecond);

// Ctrl+- from 100 % down to 3 % on a fresh image window with the picture just
// opened: every press shows a step for the first time since the picture came.
void BM_FirstZoomOuts(benchmark::State& state)
{
    std::vector<std::vector<double>> presses(ActualSizeStep);
    for (auto _ : state) {
        state.PauseTiming();
        if (IsLoaded<Form1>())
            Window<MDIForm1>().mnuEx_Click();
        Form1& image = ShownImageWindow(HugePicture());
        Paints paints(image.Pc);
        image.Zoom(ViewSteps[ActualSizeStep].scale, QPoint(), QPointF());
        UntilPainted(paints);
        OpenAnew(image);
        UntilPainted(paints);
        state.ResumeTiming();
        for (int step = ActualSizeStep - 1; step >= 0; --step)
            presses[step].push_back(Seconds([&] {
                Window<MDIForm1>().keyZoomOut->trigger();
                UntilPainted(paints);
            }));
    }
    for (int step = 0; step < ActualSizeStep; ++step)
        state.counters[std::string(ViewSteps[step].percent) + "_ms"] = Median(presses[step]) * 1e3;
}
BENCHMARK(BM_FirstZoomOuts)->Iterations(3)->Unit(benchmark::kMillisecond);

// One move of the size-200 brush across the middle of what the workspace shows,
// through the canvas's mouse handling, to the repaint.
int& Moves()
{
    static int moves = 0;
    return moves;
}

struct BrushMoves {
    static constexpr int BrushSize = 200; // its reach either side, in picture pixels
    Form1& image = ShownImageWindow(MixedPicture(4096, 4096, 3));
    MDIForm1& main = Window<MDIForm1>();
    Paints paints{image.Pc};
    int& moves = Moves(); // on from the last benchmark's drag: fresh picture still

    BrushMoves()
    {
        main.Command2->click();
        main.CSize->setValue(BrushSize);
    }

    // A drag along rows 450 pixels apart, three picture pixels a move: each
    // move paints a crescent of fresh picture, as a stroke across a photo does.
    QPoint next() const
    {
        const int across = (4096 - 600) / 3;
        return {300 + 3 * (moves % across), 300 + 450 * (moves / across % 8)};
    }

    // Puts the leading edge of the brush's next place, where the move paints
    // fresh picture, in the workspace's middle at the scale: at 400 % the brush
    // is wider than a small screen (the offscreen platform's is 800 x 600).
    void showAt(ViewScale scale)
    {
        image.Zoom(scale, QPoint(), QPointF());
        image.setLeft(0);
        image.setTop(0);
        const QSize room = main.ClientArea->viewport()->size();
        const QSize at = ViewSize(QSize(next().x() + BrushSize, next().y()), scale);
        image.setLeft((room.width() / 2 - at.width()) * 15);
        image.setTop((room.height() / 2 - at.height()) * 15);
        Settle();
    }

    // The move to the repaint, of it the drawing into the picture alone, and
    // the screen pixels the repaint covered.
    struct Times {
        double total, drawing, painted;
    };
    Times move()
    {
        const ViewScale s = image.Pc->scale();
        const QPoint to = next();
        ++moves;
        const QPointF at(double(to.x()) * s.num / s.den, double(to.y()) * s.num / s.den);
        QMouseEvent drag(QEvent::MouseMove, at, image.Pc->mapToGlobal(at), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        const qint64 pixels = paints.pixels;
        const double drawing = Seconds([&] { QCoreApplication::sendEvent(image.Pc, &drag); });
        const double total = drawing + Seconds([&] { UntilPainted(paints); });
        return {total, drawing, double(paints.pixels - pixels)};
    }
};

// A move at the scale alternating with one at 100 %, and the medians of both.
void BM_BrushAtScale(benchmark::State& state)
{
    BrushMoves moves;
    const ViewScale scale = state.range(0) == 25 ? ViewScale{1, 4} : ViewScale{4, 1};
    std::vector<double> times, drawing, painted, baseline, baselineDrawing, baselinePainted;
    moves.showAt({1, 1});
    const double coldBaseline = moves.move().total;
    moves.showAt(scale);
    const double cold = moves.move().total;
    for (auto _ : state) {
        moves.showAt({1, 1});
        const BrushMoves::Times b = moves.move();
        baseline.push_back(b.total);
        baselineDrawing.push_back(b.drawing);
        baselinePainted.push_back(b.painted);
        moves.showAt(scale);
        const BrushMoves::Times t = moves.move();
        times.push_back(t.total);
        drawing.push_back(t.drawing);
        painted.push_back(t.painted);
        state.SetIterationTime(t.total);
    }
    state.counters["cold_ms"] = cold * 1e3;
    state.counters["baseline_cold_ms"] = coldBaseline * 1e3;
    state.counters["median_ms"] = Median(times) * 1e3;
    state.counters["baseline_median_ms"] = Median(baseline) * 1e3;
    state.counters["drawing_ms"] = Median(drawing) * 1e3;
    state.counters["baseline_drawing_ms"] = Median(baselineDrawing) * 1e3;
    state.counters["painted_kpixels"] = Median(painted) / 1e3;
    state.counters["baseline_painted_kpixels"] = Median(baselinePainted) / 1e3;
    state.counters["x_100"] = Median(times) / Median(baseline);
}
BENCHMARK(BM_BrushAtScale)->Arg(25)->Arg(400)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

// The processor time a drag of the brush costs, moves at 120 a second, per
// move: whatever the status line does meanwhile counts, the waits do not.
double DragSeconds(BrushMoves& moves)
{
    constexpr int Moves = 20;
    const std::clock_t start = std::clock();
    for (int i = 0; i < Moves; ++i) {
        moves.move();
        QTest::qWait(8);
    }
    return double(std::clock() - start) / CLOCKS_PER_SEC / Moves;
}

void BM_BrushWithStatusLine(benchmark::State& state)
{
    BrushMoves moves;
    moves.showAt({1, 1});
    QStatusBar* line = moves.main.statusBar();
    auto drag = [&](bool shown) {
        line->setVisible(shown);
        Settle();
        return DragSeconds(moves);
    };
    std::vector<double> shown, hidden;
    for (auto _ : state) {
        hidden.push_back(drag(false));
        const double t = drag(true);
        shown.push_back(t);
        state.SetIterationTime(t);
    }
    state.counters["median_ms"] = Median(shown) * 1e3;
    state.counters["hidden_median_ms"] = Median(hidden) * 1e3;
    state.counters["x_hidden"] = Median(shown) / Median(hidden);
}
BENCHMARK(BM_BrushWithStatusLine)->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);

} // namespace
