#pragma once
// Colours as the program passes them around: red + 256 green + 65536 blue in a
// signed 32-bit integer, with the channel helpers every filter and effect uses.

#include <QRgb>
#include <cmath>
#include <cstdint>

using ColorValue = std::int32_t;

// The canvas answers this for a point outside the picture.
constexpr ColorValue OutsideColor = -1;

// The helpers take any integer apart, -1 included (255, 255, 0), so a filter
// that reads off the picture still gets channel values, never an error.
inline double BlueOf(ColorValue v)
{
    double b = std::floor(v / 65536.0);
    return b < 1 ? 0 : b;
}

inline double GreenOf(ColorValue v)
{
    double m = v - 65536.0 * std::floor(v / 65536.0);
    double g = std::floor(m / 256.0);
    return g < 1 ? 0 : g;
}

inline double RedOf(ColorValue v)
{
    double m = v - 65536.0 * std::floor(v / 65536.0);
    double r = m - 256.0 * std::floor(m / 256.0);
    return r < 1 ? 0 : r;
}

// Packs channels, counting anything above 255 as 255.
constexpr ColorValue RGB(int r, int g, int b)
{
    auto cap = [](int c) { return c > 255 ? 255 : c; };
    return cap(r) + 256 * cap(g) + 65536 * cap(b);
}

// Real channel values become integers to the nearest, halves to the even neighbour.
inline int RoundHalfEven(double v)
{
    return static_cast<int>(std::nearbyint(v)); // default FE_TONEAREST is half-to-even
}

// The backing image stores 0xffRRGGBB; a colour value keeps red in the low byte.
// A negative value (bit 31 set) keeps its low 24 bits, so -P paints (2^24 - P) mod 2^24.
constexpr QRgb ToRgb32(ColorValue v)
{
    auto u = static_cast<std::uint32_t>(v);
    return 0xff000000u | ((u & 0xffu) << 16) | (u & 0xff00u) | ((u >> 16) & 0xffu);
}

constexpr ColorValue FromRgb32(QRgb p)
{
    return static_cast<ColorValue>(((p >> 16) & 0xffu) | (p & 0xff00u) | ((p & 0xffu) << 16));
}
