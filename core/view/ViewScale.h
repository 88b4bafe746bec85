#pragma once
// How large a picture shows on the screen: screen pixels to picture pixels as a
// ratio of small whole numbers, and the steps the view takes from 3 % to 3200 %.
// The scale is the view's alone; the picture and everything measured in it stay
// in picture pixels.

#include <QRect>
#include <QSize>

struct ViewScale {
    int num = 1; // screen pixels
    int den = 1; // to picture pixels
    bool operator==(const ViewScale&) const = default;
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

// The step of a scale; the steps are the only scales a view takes.
int StepOf(ViewScale scale);

// The screen pixels a picture of sizePx takes: a picture pixel shows wholly or in part.
QSize ViewSize(QSize sizePx, ViewScale scale);

// The screen pixels that show any of the picture pixels in area.
QRect ViewArea(const QRect& area, ViewScale scale);

// The picture pixels shown only in screen pixels of view: the largest area
// whose ViewArea lies in view.
QRect WhollyIn(const QRect& view, ViewScale scale);

// The picture pixel shown at screen pixel v: the first one under it.
int PictureAt(int v, ViewScale scale);
