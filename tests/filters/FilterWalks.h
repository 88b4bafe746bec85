/*
 * Each command here hands EveryPixel a lambda that reads one Point, works out the new colour and
 * writes it back with PSet. A pixel's result depends on its own colour and the command's arguments
 * alone, so the order of the walk does not affect it. The picture is changed in place, so a second
 * command works on the first one's output.
 */
#pragma once
// The colour commands as the step-by-step walk over a Picture: x and y in twips
// at 1, 16, 31, ..., one Point, the channel helpers, rounding, RGB and one PSet
// per pixel. Slow, but plainly right; the fast filters must agree with it.

#include "core/filters/ColorFilters.h"
#include "core/picture/Picture.h"

namespace walk {

// At 15 twips a pixel, a width of 30 gives x = 1 and 16 and stops at 31, so both columns are met
// once, each from top to bottom.
template <class Step> void EveryPixel(Picture& pc, Step step)
{
    const float width = pc.Width();
    for (float x = 1; x <= width; x += 15) {
        const float height = pc.Height();
        for (float y = 1; y <= height; y += 15)
            step(x, y);
    }
}

// The tinted channel becomes its own value plus s and the other two take the mean: (100, 50, 30)
// with Red and s = 20 has mean 60 and gives (120, 60, 60).
inline void Tint(Picture& pc, Channel tinted, int s)
{
    EveryPixel(pc, [&](float x, float y) {
        const ColorValue p = pc.Point(x, y);
        const double r = RedOf(p), g = GreenOf(p), b = BlueOf(p);
        const double a = (r + g + b) / 3;
        double red = a, green = a, blue = a;
        switch (tinted) {
        case Channel::Red:
            red = r + s;
            break;
        case Channel::Green:
            green = g + s;
            break;
        case Channel::Blue:
            blue = b + s;
            break;
        }
        // Anything below 1 becomes 0 before rounding, which also catches a negative sum: a mean of
        // 2/3 ends as 0, where rounding alone would give 1.
        if (red < 1)
            red = 0;
        if (green < 1)
            green = 0;
        if (blue < 1)
            blue = 0;
        pc.PSet(x, y, RGB(RoundHalfEven(red), RoundHalfEven(green), RoundHalfEven(blue)));
    });
}

enum class Rgb { One, Two, Three };

// For (200, 100, 60), mean 120, and s = 10, One gives (200, 120, 120), Two (210, 120, 120) and
// Three (210, 100, 60).
inline void Dominant(Picture& pc, Rgb command, int s)
{
    EveryPixel(pc, [&](float x, float y) {
        const ColorValue p = pc.Point(x, y);
        const double r = RedOf(p), g = GreenOf(p), b = BlueOf(p);
        const double m = (r + g + b) / 3;
        // The dominant channel and the other two, as the command's table gives them.
        auto dominant = [&](double d) { return command == Rgb::One ? d : d + s; };
        auto other = [&](double c) { return command == Rgb::Three ? c : m; };
        double red, green, blue;
        if (r > g && r > b) {
            red = dominant(r), green = other(g), blue = other(b);
        } else if (g > r && g > b) {
            red = other(r), green = dominant(g), blue = other(b);
        } else if (b > r && b > g) {
            red = other(r), green = other(g), blue = dominant(b);
        } else {
            // A tie for the highest channel leaves no dominant one, so the pixel keeps its colour.
            return;
        }
        pc.PSet(x, y, RGB(RoundHalfEven(red), RoundHalfEven(green), RoundHalfEven(blue)));
    });
}

// Own turns (90, 200, 30) into (0, 200, 0), another level into (0, 128, 0); a tie for the highest
// channel writes nothing.
inline void ThreeColor(Picture& pc, PrimaryLevel level)
{
    EveryPixel(pc, [&](float x, float y) {
        const ColorValue p = pc.Point(x, y);
        const double r = RedOf(p), g = GreenOf(p), b = BlueOf(p);
        auto kept = [&](double d) { return level == PrimaryLevel::Own ? int(d) : 128; };
        if (r > g && r > b)
            pc.PSet(x, y, RGB(kept(r), 0, 0));
        else if (g > r && g > b)
            pc.PSet(x, y, RGB(0, kept(g), 0));
        else if (b > r && b > g)
            pc.PSet(x, y, RGB(0, 0, kept(b)));
    });
}

inline void UndoColors(Picture& pc)
{
    EveryPixel(pc, [&](float x, float y) {
        const ColorValue p = pc.Point(x, y);
        // The colour is negated as one whole number, not channel by channel.
        const ColorValue n = -p;
        pc.PSet(x, y, n);
    });
}

inline void Blend(Picture& pc, ColorValue primary)
{
    double pr = RedOf(primary), pg = GreenOf(primary), pb = BlueOf(primary);
    if (pr < 1)
        pr = 0;
    if (pg < 1)
        pg = 0;
    if (pb < 1)
        pb = 0;
    EveryPixel(pc, [&](float x, float y) {
        const ColorValue p = pc.Point(x, y);
        double r = RedOf(p), g = GreenOf(p), b = BlueOf(p);
        if (r < 1)
            r = 0;
        if (g < 1)
            g = 0;
        if (b < 1)
            b = 0;
        // Halves go to the even neighbour: (2 + 3) / 2 = 2.5 becomes 2, (3 + 4) / 2 = 3.5 becomes
        // 4.
        pc.PSet(x, y,
                RGB(RoundHalfEven((r + pr) / 2), RoundHalfEven((g + pg) / 2),
                    RoundHalfEven((b + pb) / 2)));
    });
}

} // namespace walk
