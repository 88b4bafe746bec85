// The view's screen pixels and the reduced copies against plain per-pixel
// transcriptions of their rules, on pictures of odd sizes, for whole views and
// for areas inside them, on one band and on several, at the steps and at scales
// between them; a view painted in parts as it is painted whole; the scales
// that fitting, typing and stepping give.

#include "support/TestPictures.h"

#include "core/commands/FilterCommands.h"
#include "core/files/PictureFile.h"
#include "core/picture/BandPool.h"
#include "core/picture/UsableCpus.h"
#include "core/view/ReducedCopies.h"
#include "core/view/ScaledPixels.h"
#include "core/view/ScaledView.h"

#include <QBuffer>
#include <QtEndian>
#include <atomic>
#include <functional>
#include <gtest/gtest.h>
#include <cstring>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <thread>

// Scales as the failures name them.
static void PrintTo(ViewScale s, std::ostream* os)
{
    *os << s.num << "/" << s.den;
}

namespace {

QRgb At(const QImage& image, int x, int y)
{
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

int Channel(QRgb p, int shift)
{
    return int(p >> shift) & 0xff;
}

// Screen pixel (v, w) of the view at scale: the picture pixel at v / scale.
QRgb PlainNearest(const QImage& picture, ViewScale s, int v, int w)
{
    return At(picture, v * s.den / s.num, w * s.den / s.num);
}

// Screen pixel (v, w): the mean of the picture's pixels weighted by how much of
// each the screen pixel covers, rounded half up. In units of 1 / num of a
// picture pixel the screen pixel spans [v den, (v + 1) den).
QRgb PlainAverage(const QImage& picture, ViewScale s, int v, int w)
{
    auto overlap = [&](long p, long screen) {
        const long lo = std::max(p * s.num, screen * s.den);
        const long hi = std::min((p + 1) * s.num, (screen + 1) * s.den);
        return std::max(0L, hi - lo);
    };
    // Only the picture pixels that can overlap: the others weigh nothing.
    auto first = [&](long screen) { return int(screen * s.den / s.num); };
    long sum[3] = {}, total = 0;
    for (int y = first(w); y <= std::min(picture.height() - 1, first(w + 1)); ++y)
        for (int x = first(v); x <= std::min(picture.width() - 1, first(v + 1)); ++x) {
            const long weight = long(overlap(x, v)) * overlap(y, w);
            total += weight;
            for (int c = 0; c < 3; ++c)
                sum[c] += weight * Channel(At(picture, x, y), 8 * c);
        }
    QRgb p = 0xff000000u;
    for (int c = 0; c < 3; ++c)
        p |= QRgb((2 * sum[c] + total) / (2 * total)) << (8 * c);
    return p;
}

QImage Expected(const QImage& picture, ViewScale s, const QRect& area, bool average)
{
    QImage view(area.size(), QImage::Format_RGB32);
    for (int j = 0; j < area.height(); ++j)
        for (int i = 0; i < area.width(); ++i)
            reinterpret_cast<QRgb*>(view.scanLine(j))[i] =
                average ? PlainAverage(picture, s, area.left() + i, area.top() + j)
                        : PlainNearest(picture, s, area.left() + i, area.top() + j);
    return view;
}

TEST(ScaledPixels, EachScreenPixelFollowsItsRule)
{
    const QSize sizes[] = {{1, 1}, {7, 3}, {31, 17}};
    std::vector<std::pair<ViewScale, bool>> cases; // scale, averaged
    for (const ViewStep& step : ViewSteps)
        if (step.scale.num >= step.scale.den)
            cases.push_back({step.scale, false});
    for (ViewScale s : {ViewScale{11, 8}, ViewScale{87, 20}, ViewScale{1000001, 1000000}})
        cases.push_back({s, false});
    // Up to a den of 16 the sums are packed in 16 bits, beyond in words of their own.
    for (ViewScale s : {ViewScale{2, 3}, ViewScale{1, 3}, ViewScale{1, 2}, ViewScale{1, 4},
                        ViewScale{3, 16}, ViewScale{15, 16}, ViewScale{9, 17}, ViewScale{37, 60},
                        ViewScale{255, 256}, ViewScale{1829, 8192}, ViewScale{524289, 1048576},
                        ViewScale{1048575, 1048576}})
        cases.push_back({s, true});
    for (int bands : {1, 3})
        for (QSize size : sizes)
            for (auto [scale, average] : cases) {
                BandPool pool(UsableCpus(), bands);
                const QImage picture = MixedPicture(size.width(), size.height(), 5);
                const QRect view(QPoint(), ViewSize(size, scale));
                // The whole view, and an area inside it off its edges.
                for (QRect area : {view, view.adjusted(1, 1, -1, -1)}) {
                    if (area.isEmpty())
                        continue;
                    QImage out(area.size() + QSize(3, 2), QImage::Format_RGB32);
                    (average ? AveragePixels : NearestPixels)(pool, picture, scale, area, out);
                    EXPECT_EQ(FirstDifference(out.copy(QRect(QPoint(), area.size())),
                                              Expected(picture, scale, area, average)),
                              "")
                        << scale.num << "/" << scale.den << " of " << size.width() << " x "
                        << size.height() << ", area from " << area.left() << ", " << area.top()
                        << ", " << bands << " bands";
                }
            }
}

// The copy at 1 / 2^level by the rule: each pixel the mean, rounded half up, of
// the 2 x 2 pixels of the copy above, the last row or column counting twice
// where the size above is odd.
QImage PlainCopy(const QImage& picture, int level)
{
    QImage above = picture;
    for (int k = 0; k < level; ++k) {
        QImage half((above.width() + 1) / 2, (above.height() + 1) / 2, QImage::Format_RGB32);
        for (int y = 0; y < half.height(); ++y)
            for (int x = 0; x < half.width(); ++x) {
                const int x1 = std::min(2 * x + 1, above.width() - 1);
                const int y1 = std::min(2 * y + 1, above.height() - 1);
                QRgb p = 0xff000000u;
                for (int c = 0; c < 24; c += 8) {
                    const int sum = Channel(At(above, 2 * x, 2 * y), c) + Channel(At(above, x1, 2 * y), c) +
                                    Channel(At(above, 2 * x, y1), c) + Channel(At(above, x1, y1), c);
                    p |= QRgb((sum + 2) / 4) << c;
                }
                reinterpret_cast<QRgb*>(half.scanLine(y))[x] = p;
            }
        above = half;
    }
    return above;
}

// The view at any scale is worked out from the reduced copy the nearest size
// above it, by the rule of its scale to that copy; painted in parts, each
// part is what the whole view shows there, also after the picture changed.
TEST(ScaledView, AnyScaleIsWorkedOutFromTheNearestCopyAbove)
{
    QImage picture = MixedPicture(203, 151, 6);
    BandPool pool(UsableCpus());
    for (ViewScale scale : {ViewScale{37, 120}, ViewScale{7, 25}, ViewScale{1, 32},
                            ViewScale{915, 8192}, ViewScale{2, 3}, ViewScale{1, 1},
                            ViewScale{87, 20}}) {
        SCOPED_TRACE(std::to_string(scale.num) + "/" + std::to_string(scale.den));
        const ViewSource source = SourceOf(scale);
        const QSize viewSize = ViewSize(picture.size(), scale);
        if (source.level > 0) {
            // The nearest above: no smaller copy is as large as the view.
            const QSize copy = ViewSize(picture.size(), {1, 1 << source.level});
            EXPECT_GE(copy.width(), viewSize.width());
            if (source.level < ReducedCopies::Deepest) {
                EXPECT_LT(ViewSize(picture.size(), {1, 2 << source.level}).width(), viewSize.width());
            }
        }
        const QImage from = source.level ? PlainCopy(picture, source.level) : picture;
        const QRect view(QPoint(), viewSize);
        const QImage whole = Expected(from, source.rest, view, source.rest.num < source.rest.den);

        ReducedCopies copies;
        QImage buffer;
        QImage painted(viewSize, QImage::Format_RGB32);
        // In strips, each at its own place, as a repaint of parts asks.
        auto paint = [&](int strips) {
            for (int i = 0; i < strips; ++i) {
                const QRect area = QRect(0, viewSize.height() * i / strips, viewSize.width(),
                                         viewSize.height() * (i + 1) / strips - viewSize.height() * i / strips) & view;
                if (area.isEmpty())
                    continue;
                const ScreenPixels pixels = ViewPixels(pool, picture, copies, scale, area, buffer);
                ASSERT_TRUE(pixels.image);
                for (int y = 0; y < area.height(); ++y)
                    std::memcpy(painted.scanLine(area.top() + y),
                                pixels.image->constScanLine(pixels.from.top() + y) + 4 * pixels.from.left(),
                                4 * size_t(area.width()));
            }
        };
        paint(1);
        EXPECT_EQ(FirstDifference(painted, whole), "");
        // A change the copies are told of, then the view in parts.
        for (int y = 40; y < 90; ++y)
            for (int x = 30; x < 170; ++x)
                reinterpret_cast<QRgb*>(picture.scanLine(y))[x] = 0xff000000u | QRgb(x * 977 + y * 131);
        copies.Changed(QRect(30, 40, 140, 50));
        paint(7);
        const QImage changed = Expected(source.level ? PlainCopy(picture, source.level) : picture,
                                        source.rest, view, source.rest.num < source.rest.den);
        EXPECT_EQ(FirstDifference(painted, changed), "");
        picture = MixedPicture(203, 151, 6);
    }
}

// What fitting, a typed percentage and stepping give, and how the status
// line writes a scale.
TEST(ViewScale, FittedTypedAndSteppedScales)
{
    struct Of {
        qint64 num, den;
        ViewScale scale;
    };
    for (const Of& c : {Of{925, 3000, {37, 120}}, Of{3, 1, {3, 1}}, Of{1, 40, {1, 32}},
                        Of{4000, 100, {32, 1}}, Of{1830, 16384, {915, 8192}},
                        Of{40000, 1200001, {4369, 131072}}})
        EXPECT_EQ(ScaleOf(c.num, c.den), c.scale) << c.num << "/" << c.den;
    struct Typed {
        double percent;
        ViewScale scale;
        const char* shown;
    };
    for (const Typed& c : {Typed{33, {1, 3}, "33%"}, Typed{12.5, {1, 8}, "12.5%"}, Typed{28, {7, 25}, "28%"},
                           Typed{30.84, {77, 250}, "30.8%"}, Typed{3, {1, 32}, "3%"},
                           Typed{2, {1, 32}, "3%"}, Typed{5000, {32, 1}, "3200%"},
                           Typed{137.5, {11, 8}, "137.5%"}, Typed{100, {1, 1}, "100%"}}) {
        EXPECT_EQ(ScaleOfPercent(c.percent), c.scale) << c.percent;
        EXPECT_EQ(PercentText(ScaleOfPercent(c.percent)), c.shown) << c.percent;
    }
    EXPECT_EQ(PercentText({37, 120}), "30.8%");
    struct Step {
        ViewScale from;
        int steps;
        ViewScale to;
    };
    for (const Step& c : {Step{{37, 120}, 1, {1, 3}}, Step{{37, 120}, -1, {1, 4}},
                          Step{{1, 3}, 2, {2, 3}}, Step{{7, 25}, -3, {1, 16}},
                          Step{{1, 32}, -1, {1, 32}}, Step{{32, 1}, 1, {32, 1}},
                          Step{{87, 20}, 1, {6, 1}}, Step{{1, 1}, 0, {1, 1}}})
        EXPECT_EQ(StepFrom(c.from, c.steps), c.to)
            << c.from.num << "/" << c.from.den << " by " << c.steps;
}

TEST(ReducedCopies, EachCopyFollowsTheRule)
{
    for (QSize size : {QSize(1, 1), QSize(5, 3), QSize(64, 64), QSize(71, 33),
                       QSize(1031, int(3 * PixelsPerBand / 1031 + 9))}) {
        const QImage picture = MixedPicture(size.width(), size.height(), 2);
        BandPool pool(UsableCpus());
        ReducedCopies copies;
        for (int level : {ReducedCopies::Deepest, 1, 3}) {
            const QImage* copy = copies.At(pool, picture, level, picture.rect());
            ASSERT_TRUE(copy);
            EXPECT_EQ(FirstDifference(*copy, PlainCopy(picture, level)), "")
                << size.width() << " x " << size.height() << " at level " << level;
        }
    }
}

// What the 25 % view shows: within one of the exact mean of each 4 x 4.
TEST(ReducedCopies, TheQuarterIsCloseToTheMeanOfEachFourByFour)
{
    const QImage picture = MixedPicture(64, 48, 9);
    BandPool pool(1);
    ReducedCopies copies;
    const QImage& quarter = *copies.At(pool, picture, 2, picture.rect());
    int worst = 0;
    for (int y = 0; y < quarter.height(); ++y)
        for (int x = 0; x < quarter.width(); ++x)
            for (int c = 0; c < 24; c += 8) {
                int sum = 0;
                for (int j = 0; j < 4; ++j)
                    for (int i = 0; i < 4; ++i)
                        sum += Channel(At(picture, 4 * x + i, 4 * y + j), c);
                worst = std::max(worst, std::abs(16 * Channel(At(quarter, x, y), c) - sum));
            }
    EXPECT_LE(worst, 16);
}

// Changes told while a copy is not asked for, changes between askings, parts
// asked for one by one, and a picture of another size: wherever a copy is
// read, in the pixels asked for, it is what a fresh one is, and so are the
// copies above it there.
TEST(ReducedCopies, ToldEveryChangeTheyStayCurrentWhereAskedFor)
{
    QImage picture = MixedPicture(301, 203, 3);
    BandPool pool(UsableCpus());
    ReducedCopies copies;
    auto check = [&](int level, const QRect& need) {
        ASSERT_TRUE(copies.At(pool, picture, level, need));
        ReducedCopies fresh;
        for (int above = 1; above <= level; ++above) {
            const QRect asked = ReducedCopies::CopyArea(need & picture.rect(), above);
            if (asked.isEmpty())
                continue; // copy() would give the whole copy
            const QImage* copy = copies.At(pool, picture, above, QRect());
            EXPECT_EQ(FirstDifference(copy->copy(asked),
                                      fresh.At(pool, picture, above, picture.rect())->copy(asked)),
                      "")
                << "level " << above << " of " << level << ", asked for " << need.left() << ", "
                << need.top() << ", " << need.width() << " x " << need.height();
        }
    };
    auto paint = [&](const QRect& area, QRgb colour) {
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                reinterpret_cast<QRgb*>(picture.scanLine(y))[x] = colour;
        copies.Changed(area);
    };
    ASSERT_TRUE(copies.At(pool, picture, 2, picture.rect()));
    ASSERT_TRUE(copies.At(pool, picture, ReducedCopies::Deepest, picture.rect()));
    paint(QRect(0, 0, 1, 1), 0xff102030u);
    paint(QRect(299, 201, 2, 2), 0xffa0b0c0u); // the odd last row and column
    ASSERT_TRUE(copies.At(pool, picture, 1, picture.rect())); // the deeper copies wait
    paint(QRect(37, 41, 70, 3), 0xff0000ffu);
    paint(QRect(150, 9, 1, 180), 0xffff0000u);
    for (int level : {3, ReducedCopies::Deepest, 2, 1})
        check(level, picture.rect());

    // A view moving over the picture while it changes: only what shows is asked for.
    std::mt19937 rng(11);
    auto in = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    paint(picture.rect(), 0xff406080u);
    for (int step = 0; step < 300; ++step) {
        const QRect area(in(-10, 300), in(-10, 202), in(1, 90), in(1, 90));
        if (in(0, 2) == 0)
            paint(area & picture.rect(), 0xff000000u | QRgb(in(0, 0xffffff)));
        else
            check(in(1, ReducedCopies::Deepest), area);
    }

    picture = MixedPicture(64, 301, 4);
    copies.Changed(picture.rect());
    check(2, QRect(10, 100, 30, 50));
    EXPECT_EQ(FirstDifference(*copies.At(pool, picture, 2, picture.rect()), PlainCopy(picture, 2)), "");
}

// A 24-bit bitmap file's rows put top down, as a negative height says.
void TurnTopDown(QByteArray& file)
{
    const qint32 width = qFromLittleEndian<qint32>(file.constData() + 18);
    const qint32 height = qFromLittleEndian<qint32>(file.constData() + 22);
    const qint64 at = qFromLittleEndian<quint32>(file.constData() + 10), line = (qint64(width) * 3 + 3) / 4 * 4;
    QByteArray rows = file.mid(at, line * height);
    for (qint32 y = 0; y < height; ++y)
        file.replace(at + y * line, line, rows.constData() + (height - 1 - y) * line, line);
    qToLittleEndian<qint32>(-height, file.data() + 22);
}

// Following a picture: whole-picture commands work the copies out beside the
// pixels band by band, in place or into a new picture, Undo and Redo bring
// back the copies of the pixels they bring back, and a drawing, a change of
// size and its Undo leave parts to bring up to date; pixels opened (through
// the decoders) are told whole before the picture takes them, as Open does,
// whether a view follows passes or not. After each, wherever a
// copy is read, it is what a fresh one is: on one band, and on bands whose
// edges cut through the copies' rows.
TEST(ReducedCopies, FollowingAPictureTheyAreWhatFreshOnesAre)
{
    using Action = std::function<void(Picture&, const FilterSettings&)>;
    auto command = [](FilterCommand c) -> Action {
        return [c](Picture& picture, const FilterSettings& s) { ASSERT_TRUE(RunFilterCommand(picture, c, s)); };
    };
    // A bitmap's rows are decoded in bands, told as they come: from the bottom
    // up, or from the top down in a bitmap of a negative height.
    auto open = [](const char* format, QSize size, bool topDown = false) -> Action {
        return [format, size, topDown](Picture& p, const FilterSettings& s) {
            QByteArray file;
            QBuffer buffer(&file);
            ASSERT_TRUE(buffer.open(QIODevice::WriteOnly) &&
                        MixedPicture(size.width(), size.height(), 8).save(&buffer, format));
            if (topDown)
                TurnTopDown(file);
            auto& copies = static_cast<ReducedCopies&>(*p.follower());
            copies.setFollowing(false); // as a view at 100 % says
            copies.FollowNextPass();
            QString why;
            const QImage opened = DecodePicture(file, s.pool, &why, nullptr, &copies);
            ASSERT_FALSE(opened.isNull()) << why.toStdString();
            copies.setFollowing(true);
            ASSERT_TRUE(p.Replace("Open", opened));
        };
    };
    const std::pair<const char*, Action> actions[] = {
        {"RED1", command(FilterCommand::Red)},
        {"Sea", command(FilterCommand::Sea)},
        {"Sea2 XY", command(FilterCommand::Sea2XY)},
        {"Undo Sea2", command(FilterCommand::UnSea2)},
        {"Undo colors", command(FilterCommand::UndoColors)},
        {"Le Solei", command(FilterCommand::Sun)},
        {"Undo", [](Picture& p, const FilterSettings&) { ASSERT_TRUE(p.Undo()); }},
        {"Undo", [](Picture& p, const FilterSettings&) { ASSERT_TRUE(p.Undo()); }},
        {"Redo", [](Picture& p, const FilterSettings&) { ASSERT_TRUE(p.Redo()); }},
        {"a line", [](Picture& p, const FilterSettings&) { p.Line(15, 15, 4000, 2900, RGB(9, 200, 7)); }},
        {"Color", command(FilterCommand::Color)},
        {"Size", [](Picture& p, const FilterSettings&) { ASSERT_TRUE(p.Resize("Size", QSize(77, 45))); }},
        {"Sea", command(FilterCommand::Sea)},
        {"Undo", [](Picture& p, const FilterSettings&) { ASSERT_TRUE(p.Undo()); }},
        {"Undo", [](Picture& p, const FilterSettings&) { ASSERT_TRUE(p.Undo()); }},
        {"3-Color1", command(FilterCommand::ThreeColor1)},
        {"Open a bitmap", open("BMP", QSize(190, 133))},
        {"Open a wide bitmap", open("BMP", QSize(4000, 150))},
        {"Open a top-down bitmap", open("BMP", QSize(3000, 141), true)},
        {"RGB2", command(FilterCommand::RGB2)},
        {"Undo", [](Picture& p, const FilterSettings&) { ASSERT_TRUE(p.Undo()); }},
        {"Open a PNG", open("PNG", QSize(190, 133))},
        {"Open a JPEG", open("JPEG", QSize(203, 97))},
        {"Undo", [](Picture& p, const FilterSettings&) { ASSERT_TRUE(p.Undo()); }},
        {"Redo", [](Picture& p, const FilterSettings&) { ASSERT_TRUE(p.Redo()); }},
    };
    for (const int bands : {1, 3, 7})
        for (const bool asked : {true, false}) { // the copies asked for after each action, or only at the end
            BandPool pool(3, bands);
            const FilterSettings settings{.pool = pool, .strength = 37, .primary = RGB(40, 128, 211)};
            Picture picture(MixedPicture(301, 203, 6));
            picture.KeepHistory(qsizetype(64) << 20);
            ReducedCopies copies;
            picture.setFollower(&copies);
            std::string done;
            auto check = [&] {
                for (int level : {ReducedCopies::Deepest, 1, 3, 2, 4}) {
                    const QImage* copy = copies.At(pool, picture.Image(), level, picture.Image().rect());
                    ASSERT_TRUE(copy);
                    EXPECT_EQ(FirstDifference(*copy, PlainCopy(picture.Image(), level)), "")
                        << "level " << level << " after " << done << " on " << bands << " bands";
                }
            };
            check();
            for (const auto& [name, action] : actions) {
                action(picture, settings);
                done += std::string(done.empty() ? "" : ", ") + name;
                if (asked)
                    check();
            }
            check();
        }
}

// A command worked out on another thread, as the window runs one on a large
// picture ("Undo colors", and Undo and Redo of it and of a stroke, too), works
// out copies of its own beside the new pixels: meanwhile a view reads the copies of the pixels
// it shows, unchanged, and once the picture has taken the new pixels, their
// copies.
TEST(ReducedCopies, AViewReadsItsCopiesWhileACommandWorksOnAnotherThread)
{
    BandPool pool(3, 4);
    const FilterSettings settings{.pool = pool, .strength = 37};
    Picture picture(MixedPicture(301, 203, 9));
    picture.KeepHistory(qsizetype(64) << 20);
    ReducedCopies copies;
    picture.setFollower(&copies);
    struct Parts {
        std::function<void()> work;
        std::function<bool()> finish;
    };
    auto command = [&](FilterCommand c) {
        return [&, c] {
            auto run = std::make_shared<FilterRun>(picture, c, settings, true);
            return Parts{[run] { run->Work(); }, [run] { return bool(run->Finish()); }};
        };
    };
    auto travel = [&](bool redo) {
        return [&, redo] {
            const std::function<QImage()> work = picture.TravelWork(redo, pool, 0);
            EXPECT_TRUE(work) << "a step applied again or kept in pieces is worked out aside";
            auto made = std::make_shared<QImage>();
            return Parts{[work, made] { *made = work ? work() : QImage(); },
                         [&, made, redo] { return redo ? picture.Redo(*made) : picture.Undo(*made); }};
        };
    };
    const std::pair<const char*, std::function<Parts()>> works[] = {
        {"RED1", command(FilterCommand::Red)},
        {"Sea", command(FilterCommand::Sea)},
        {"Undo colors", command(FilterCommand::UndoColors)},
        {"Undo", travel(false)},
        {"Redo", travel(true)},
        {"a box",
         [&] {
             return Parts{[] {}, [&] {
                              picture.BeginStroke("Box");
                              picture.Line(15 * 15, 9 * 15, 280 * 15, 190 * 15, RGB(9, 200, 7),
                                           Picture::LineStyle::FilledBox);
                              picture.EndStroke();
                              return true;
                          }};
         }},
        {"Undo", travel(false)},
        {"Redo", travel(true)},
        {"RED1", command(FilterCommand::Red)},
    };
    for (const auto& [name, start] : works) {
        for (int level = 1; level <= ReducedCopies::Deepest; ++level)
            ASSERT_TRUE(copies.At(pool, picture.Image(), level, picture.Image().rect()));
        const QImage shown = picture.Image().copy();
        const Parts parts = start();
        std::atomic<bool> done = false;
        std::thread work([&] {
            parts.work();
            done = true;
        });
        for (int level = 1; !done; level = level % ReducedCopies::Deepest + 1) {
            const QImage* copy = copies.At(pool, picture.Image(), level, picture.Image().rect());
            ASSERT_TRUE(copy);
            EXPECT_EQ(FirstDifference(*copy, PlainCopy(shown, level)), "") << name << ": level " << level << " while at work";
        }
        work.join();
        ASSERT_TRUE(parts.finish()) << name;
        for (int level = 1; level <= ReducedCopies::Deepest; ++level)
            EXPECT_EQ(FirstDifference(*copies.At(pool, picture.Image(), level, picture.Image().rect()),
                                      PlainCopy(picture.Image(), level)),
                      "")
                << name << ": level " << level << " after";
    }
}

} // namespace
