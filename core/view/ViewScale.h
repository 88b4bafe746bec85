#pragma once
// How large a picture shows on the screen: screen pixels to picture pixels as a
// ratio of whole numbers, the steps the view takes from 3 % to 3200 %, and any
// scale between, such as the one at which a window fits or a typed percentage.
// The scale is the view's alone; the picture and everything measured in it stay
// in picture pixels.

#include <QRect>
#include <QSize>
#include <QString>

struct ViewScale {
    int num = 1; // screen pixels
    int den = 1; // to picture pixels, in lowest terms
    bool operator==(const ViewScale&) const = default;
    friend bool operator<(ViewScale a, ViewScale b)
    {
        return qint64(a.num) * b.den < qint64(b.num) * a.den;
    }
};

struct ViewStep {
    ViewScale scale;
    const char* percent; // as the status line shows it
};

inline constexpr ViewStep ViewSteps[] = {
    {{1, 32}, "3%"},  {{1, 16}, "6%"},  {{1, 8}, "12.5%"}, {{1, 4}, "25%"},   {{1, 3}, "33%"},
    {{1, 2}, "50%"},  {{2, 3}, "67%"},  {{1, 1}, "100%"},  {{3, 2}, "150%"},  {{2, 1}, "200%"},
    {{3, 1}, "300%"}, {{4, 1}, "400%"}, {{6, 1}, "600%"},  {{8, 1}, "800%"},  {{12, 1}, "1200%"},
    {{16, 1}, "1600%"}, {{24, 1}, "2400%"}, {{32, 1}, "3200%"}};
inline constexpr int ViewStepCount = int(std::size(ViewSteps));
inline constexpr int ActualSizeStep = 7;
inline constexpr ViewScale SmallestScale = ViewSteps[0].scale;
inline constexpr ViewScale LargestScale = ViewSteps[ViewStepCount - 1].scale;

// The step of a scale, or ViewStepCount where it is none.
int StepOf(ViewScale scale);
// The scale that many steps up (or down, where steps is negative): from a
// scale between two steps the first goes to the next step that way. At the
// ends of the range it stays.
ViewScale StepFrom(ViewScale scale, int steps);

// The largest den a scale takes: its view's sums stay exact within it.
inline constexpr int FinestDen = 1 << 20;

// num / den in lowest terms, rounded down where den would exceed FinestDen, or
// the nearer of SmallestScale and LargestScale where it lies beyond them; num
// and den are positive and below 2^32.
ViewScale ScaleOf(qint64 num, qint64 den);
// The scale that percent stands for, to a tenth of a percent: a step where
// percent is what the step shows ("33" is the step 1 / 3), within the steps' range.
ViewScale ScaleOfPercent(double percent);
// The scale as the status line shows it: the step's percent, or the percent
// to a tenth ("28%", "30.8%").
QString PercentText(ViewScale scale);

// The screen pixels a picture of sizePx takes: a picture pixel shows wholly or in part.
QSize ViewSize(QSize sizePx, ViewScale scale);

// The screen pixels that show any of the picture pixels in area.
QRect ViewArea(const QRect& area, ViewScale scale);

// The picture pixels shown only in screen pixels of view: the largest area
// whose ViewArea lies in view.
QRect WhollyIn(const QRect& view, ViewScale scale);

// The picture pixel shown at screen pixel v: the first one under it.
int PictureAt(int v, ViewScale scale);
