#include "core/filters/ColorFilters.h"

#include "core/filters/PixelLoop.h"

#include <algorithm>
#include <cstdint>

// The per-pixel code works on 0xffRRGGBB words in unsigned 32-bit lanes and
// avoids branches and table look-ups so that the row loop vectorises.

namespace {

using u32 = std::uint32_t;

constexpr u32 RedShift = 16, GreenShift = 8, BlueShift = 0;

constexpr u32 RedIn(QRgb p) { return (p >> RedShift) & 0xffu; }
constexpr u32 GreenIn(QRgb p) { return (p >> GreenShift) & 0xffu; }
constexpr u32 BlueIn(QRgb p) { return (p >> BlueShift) & 0xffu; }
constexpr QRgb Pixel(u32 r, u32 g, u32 b)
{
    return 0xff000000u | r << RedShift | g << GreenShift | b << BlueShift;
}

// The grey level (r + g + b) / 3 rounded to nearest: a third never falls half-way,
// so it is (sum + 1) div 3, here as a multiply and shift (43691 = (2^17 + 1) / 3,
// exact for every sum up to 765).
constexpr u32 RoundedThird(u32 sum) { return ((sum + 1) * 43691u) >> 17; }

constexpr u32 Raised(u32 channel, u32 strength) { return std::min(channel + strength, 255u); }

// Masks and selects instead of branches, so that no control flow enters the loop.
constexpr u32 MaskIf(bool c) { return 0u - u32(c); }
constexpr u32 Select(u32 mask, u32 ifSet, u32 ifClear) { return (ifSet & mask) | (ifClear & ~mask); }

// A channel is dominant when it is strictly larger than both others; at most one is.
struct Dominance {
    u32 red, green, blue; // all ones for the dominant channel, else 0
    u32 any() const { return red | green | blue; }
};
constexpr Dominance DominanceOf(u32 r, u32 g, u32 b)
{
    return {MaskIf(r > g) & MaskIf(r > b), MaskIf(g > r) & MaskIf(g > b),
            MaskIf(b > r) & MaskIf(b > g)};
}

// The channel helpers give 0 to 255 for a pixel read off the picture, so strengths
// above 255 saturate every tinted channel just as 255 does; capping them keeps the
// sums far from overflow.
u32 StrengthOf(int strength)
{
    Q_ASSERT(strength >= 0);
    return u32(std::clamp(strength, 0, 255));
}

u32 ShiftOf(Channel c)
{
    switch (c) {
    case Channel::Red:
        return RedShift;
    case Channel::Green:
        return GreenShift;
    case Channel::Blue:
        break;
    }
    return BlueShift;
}

} // namespace

void TintFilter(QImage& image, Channel tinted, int strength)
{
    const u32 s = StrengthOf(strength);
    const u32 shift = ShiftOf(tinted);
    const u32 tintedMask = 0xffu << shift;
    RecolourPixels(image, [=](QRgb p) -> QRgb {
        const u32 sum = RedIn(p) + GreenIn(p) + BlueIn(p);
        // A grey level below 1 (sums 0, 1, 2) is set to 0 before rounding.
        const u32 grey = sum < 3 ? 0 : RoundedThird(sum);
        const u32 t = Raised((p >> shift) & 0xffu, s);
        return 0xff000000u | ((grey * 0x010101u) & ~tintedMask) | t << shift;
    });
}

void DominantFilter(QImage& image, int strength, OtherChannels others)
{
    const u32 s = StrengthOf(strength);
    const u32 keep = MaskIf(others == OtherChannels::Keep);
    RecolourPixels(image, [=](QRgb p) -> QRgb {
        const u32 r = RedIn(p), g = GreenIn(p), b = BlueIn(p);
        const Dominance d = DominanceOf(r, g, b);
        // Here the grey level has no "below 1 is 0" rule: a sum of 2 gives 1.
        const u32 grey = RoundedThird(r + g + b);
        auto channel = [&](u32 dominant, u32 c) {
            return Select(dominant, Raised(c, s), Select(keep, c, grey));
        };
        const QRgb q = Pixel(channel(d.red, r), channel(d.green, g), channel(d.blue, b));
        return Select(d.any(), q, p);
    });
}

void ThreeColorFilter(QImage& image, PrimaryLevel level)
{
    const u32 own = MaskIf(level == PrimaryLevel::Own);
    RecolourPixels(image, [=](QRgb p) -> QRgb {
        const u32 r = RedIn(p), g = GreenIn(p), b = BlueIn(p);
        const Dominance d = DominanceOf(r, g, b);
        auto kept = [&](u32 dominant, u32 c) { return dominant & Select(own, c, 128u); };
        const QRgb q = Pixel(kept(d.red, r), kept(d.green, g), kept(d.blue, b));
        return Select(d.any(), q, p);
    });
}

void UndoColorsFilter(QImage& image)
{
    RecolourPixels(image, [](QRgb p) -> QRgb { return ToRgb32(-FromRgb32(p)); });
}

void BlendFilter(QImage& image, ColorValue primary)
{
    // The primary colour is taken apart once; its blue may exceed 255 for a value
    // above white, which the cap on the result absorbs as RGB does.
    const u32 pr = u32(RedOf(primary)), pg = u32(GreenOf(primary)), pb = u32(BlueOf(primary));
    // (c + p) / 2 rounded half to even: an odd sum rounds its half up only when
    // the lower neighbour is odd.
    auto average = [](u32 c, u32 p) {
        const u32 n = c + p, half = n >> 1;
        return std::min(half + (half & n & 1u), 255u);
    };
    RecolourPixels(image, [=](QRgb p) -> QRgb {
        return Pixel(average(RedIn(p), pr), average(GreenIn(p), pg), average(BlueIn(p), pb));
    });
}
