/*
 * Slow reference walks for the effect tests: each steps over the picture column by column, 15
 * twips to a pixel starting at twip 1, and writes its result into the canvas. The stamp and the
 * sea read the canvas they are changing, while the Sea2 walk reads a separate copy.
 */
#pragma once
// The effects' walks written out step by step through the canvas's own Point
// and PSet, the way the menu commands are described: the fast versions must
// agree with these pixel for pixel.

#include "core/picture/Picture.h"
#include "tests/support/TestPictures.h"

#include <QImage>
#include <cmath>

inline void OracleStamp(Picture& canvas, const Picture& stamp)
{
    // The halves keep their fraction: a canvas 99 pixels wide under a 100 pixel stamp gives 742.5
    // - 750 = -7.5 twips.
    const float ox = canvas.Width() / 2 - stamp.Width() / 2;
    const float oy = canvas.Height() / 2 - stamp.Height() / 2;
    for (float x = 1; x <= stamp.Width(); x += 15)
        for (float y = 1; y <= stamp.Height(); y += 15) {
            const ColorValue s = stamp.Point(x, y);
            const ColorValue d = canvas.Point(x + ox, y + oy);
            // White adds 765 / 5 = 153 to each channel, black adds nothing.
            const double light = (RedOf(s) + GreenOf(s) + BlueOf(s)) / 5;
            canvas.PSet(x + ox, y + oy,
                        RGB(RoundHalfEven(RedOf(d) + light), RoundHalfEven(GreenOf(d) + light),
                            RoundHalfEven(BlueOf(d) + light)));
        }
}

// Visiting order matters: a pixel moved ahead of the walk is read again and moved further.
inline void OracleSea(Picture& canvas, int s)
{
    const float width = canvas.Width();
    for (double x = 1; x <= width; x += 15)
        for (double y = 1; y <= canvas.Height(); y += 15) {
            const ColorValue p = canvas.Point(float(x), float(y));
            const double dx = s * std::sin(x / 15), dy = s * std::cos(y / 15);
            canvas.PSet(float(x + dx), float(y + dy), p);
        }
}

enum class OracleSea2 { XY, X, Y, Undo };

// copy is the frozen picture box the walk reads.
inline void OracleSea2Walk(Picture& canvas, const Picture& copy, int s, OracleSea2 mode)
{
    const float width = canvas.Width();
    for (double x = 1; x <= width; x += 15)
        for (double y = 1; y <= canvas.Height(); y += 15) {
            // s must not be zero, as it divides here.
            const double h = s * std::sin(y / s), v = s * std::cos(x / s);
            switch (mode) {
            case OracleSea2::XY:
                canvas.PSet(float(x + h), float(y + v), copy.Point(float(x), float(y)));
                break;
            case OracleSea2::X:
                canvas.PSet(float(x), float(y + v), copy.Point(float(x), float(y)));
                break;
            case OracleSea2::Y:
                canvas.PSet(float(x + h), float(y), copy.Point(float(x), float(y)));
                break;
            case OracleSea2::Undo:
                // Reads where XY wrote this point, so pixels overwritten since do not return.
                canvas.PSet(float(x), float(y), copy.Point(float(x + h), float(y + v)));
                break;
            }
        }
}
