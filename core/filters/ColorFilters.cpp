#include "core/filters/ColorFilters.h"

#include "core/filters/PixelLoop.h"

#include <algorithm>
#include <cstdint>
#include <utility>

// The filters work on eight pixels at a time, on their bytes where each
// channel can be worked out alone and on their 32-bit words where the three
// meet, with masks and selects instead of branches.

namespace {

using u32 = std::uint32_t;
using u8 = std::uint8_t;

constexpr u32 RedShift = 16, GreenShift = 8, BlueShift = 0;
constexpr u32 Opaque = 0xff000000u;

using Signed32 = std::int32_t __attribute__((vector_size(32)));

TINTORA_PIXELS inline Words Splat(u32 v)
{
    return Words{} + v;
}

// ifSet where mask is all ones, ifClear where it is 0.
template <class V> TINTORA_PIXELS inline V Select(V mask, V ifSet, V ifClear)
{
    return (ifSet & mask) | (ifClear & ~mask);
}

u32 MaskIf(bool c)
{
    return 0u - u32(c);
}

// Byte by byte, a + b capped at 255: a + min(b, 255 - a).
TINTORA_PIXELS inline Bytes AddCapped(Bytes a, Bytes b)
{
    const Bytes room = ~a;
    return a + (b < room ? b : room);
}

// The same rearrangement of the blue, green and red bytes in every pixel; alpha stays.
#define TINTORA_EACH_PIXEL(b, g, r)                                                                \
    (b), (g), (r), 3, (b) + 4, (g) + 4, (r) + 4, 7, (b) + 8, (g) + 8, (r) + 8, 11, (b) + 12, (g) + 12,   \
        (r) + 12, 15, (b) + 16, (g) + 16, (r) + 16, 19, (b) + 20, (g) + 20, (r) + 20, 23, (b) + 24,      \
        (g) + 24, (r) + 24, 27, (b) + 28, (g) + 28, (r) + 28, 31
#if defined(__clang__)
#define TINTORA_SHUFFLE(v, order) __builtin_shufflevector(v, v, order)
#else
#define TINTORA_SHUFFLE(v, order) __builtin_shuffle(v, Bytes{order})
#endif

// Blue takes green's value, green red's, red blue's.
TINTORA_PIXELS inline Bytes NextChannel(Bytes b)
{
    return TINTORA_SHUFFLE(b, TINTORA_EACH_PIXEL(1, 2, 0));
}

// Blue takes red's value, green blue's, red green's.
TINTORA_PIXELS inline Bytes PreviousChannel(Bytes b)
{
    return TINTORA_SHUFFLE(b, TINTORA_EACH_PIXEL(2, 0, 1));
}

TINTORA_PIXELS inline Bytes SwapRedAndBlue(Bytes b)
{
    return TINTORA_SHUFFLE(b, TINTORA_EACH_PIXEL(2, 1, 0));
}

// r + g + b.
TINTORA_PIXELS inline Words ChannelSum(Words p)
{
    const Words pairs = (p & 0x00ff00ffu) + ((p >> GreenShift) & 0xffu); // r, g + b
    return (pairs & 0xffffu) + (pairs >> 16);
}

// The grey level (r + g + b) / 3 rounded to nearest: a third never falls half-way,
// so it is (sum + 1) div 3, here as a multiply and shift (43691 = (2^17 + 1) / 3,
// exact for every sum up to 765).
TINTORA_PIXELS inline Words RoundedThird(Words sum)
{
    return ((sum + 1u) * 43691u) >> 17;
}

// The level, under 256, in all three channels.
TINTORA_PIXELS inline Words Grey(Words level)
{
    return Words(TINTORA_SHUFFLE(Bytes(level), TINTORA_EACH_PIXEL(0, 0, 0))) | Opaque;
}

// A channel is dominant when it is strictly larger than both others; at most one
// is. All ones on each pixel's dominant channel, 0 on the others and on alpha,
// which the rearrangements leave in place. Flipping the top bits makes the
// comparison of unsigned bytes one of signed bytes, which processors have.
TINTORA_PIXELS inline Bytes DominantChannel(Words p)
{
    using Signed = std::int8_t __attribute__((vector_size(32)));
    const Bytes b = Bytes(p) ^ u8(0x80);
    return Bytes(Signed(b) > Signed(NextChannel(b))) & Bytes(Signed(b) > Signed(PreviousChannel(b)));
}

// All ones on the pixels that have no dominant channel.
TINTORA_PIXELS inline Words NoneDominant(Bytes dominant)
{
    return Words(Words(dominant) == 0u);
}

// The channel helpers give 0 to 255 for a pixel read off the picture, so strengths
// above 255 saturate every tinted channel just as 255 does.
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

void TintFilter(BandPool& pool, const QImage& from, QImage& to, Channel tinted, int strength)
{
    const u32 shift = ShiftOf(tinted);
    const Words tintedMask = Splat(0xffu << shift);
    const Bytes raise = Bytes(Splat(StrengthOf(strength) << shift));
    RecolourPixels(pool, from, to, [=](Words p) TINTORA_PIXELS {
        const Words sum = ChannelSum(p);
        // A grey level below 1 (sums 0, 1, 2) is set to 0 before rounding.
        const Words grey = RoundedThird(sum) & Words(Signed32(sum) > 2);
        return Select(tintedMask, Words(AddCapped(Bytes(p), raise)), Grey(grey));
    });
}

void DominantFilter(BandPool& pool, const QImage& from, QImage& to, int strength, OtherChannels others)
{
    const Bytes raise = Bytes(Splat(StrengthOf(strength) * 0x010101u));
    if (others == OtherChannels::Keep) {
        // A pixel without a dominant channel is raised by nothing.
        RecolourPixels(pool, from, to, [=](Words p) TINTORA_PIXELS {
            const Bytes dominant = DominantChannel(p);
            return Words(AddCapped(Bytes(p), dominant & raise)) | (Opaque & ~NoneDominant(dominant));
        });
        return;
    }
    auto overGrey = [&](auto raised) {
        RecolourPixels(pool, from, to, [=](Words p) TINTORA_PIXELS {
            const Bytes dominant = DominantChannel(p);
            // Here the grey level has no "below 1 is 0" rule: a sum of 2 gives 1.
            const Words grey = Grey(RoundedThird(ChannelSum(p)));
            const Words q = Words(Select(dominant, raised(Bytes(p)), Bytes(grey)));
            return Select(NoneDominant(dominant), p, q);
        });
    };
    // "RGB1" raises nothing, and saves the work.
    if (strength == 0)
        overGrey([](Bytes b) TINTORA_PIXELS { return b; });
    else
        overGrey([=](Bytes b) TINTORA_PIXELS { return AddCapped(b, raise); });
}

void ThreeColorFilter(BandPool& pool, const QImage& from, QImage& to, PrimaryLevel level)
{
    const Words own = Splat(MaskIf(level == PrimaryLevel::Own));
    RecolourPixels(pool, from, to, [=](Words p) TINTORA_PIXELS {
        const Bytes dominant = DominantChannel(p);
        const Words q = (Words(dominant) & Select(own, p, Splat(0x808080u))) | Opaque;
        return Select(NoneDominant(dominant), p, q);
    });
}

void UndoColorsFilter(BandPool& pool, const QImage& from, QImage& to)
{
    // As a colour value red is the low byte: swap red and blue, negate the 24
    // bits, and swap back.
    RecolourPixels(pool, from, to, [](Words p) TINTORA_PIXELS {
        const Words value = Words(SwapRedAndBlue(Bytes(p))) & 0xffffffu;
        return (Words(SwapRedAndBlue(Bytes(Words{} - value))) & 0xffffffu) | Opaque;
    });
}

void BlendFilter(BandPool& pool, const QImage& from, QImage& to, ColorValue primary)
{
    // (c + p) / 2 rounded half to even, capped at 255. The primary colour's blue
    // may exceed 255 for a value above white; from 256 on, the average is 128
    // more than that of c and p - 256, and p - 256 above 255 caps alike.
    u32 part = 0, bias = 0;
    const std::pair<double, u32> channels[] = {
        {RedOf(primary), RedShift}, {GreenOf(primary), GreenShift}, {BlueOf(primary), BlueShift}};
    for (const auto& [value, shift] : channels) {
        const u32 v = u32(value);
        part |= (v < 256 ? v : std::min(v - 256, 255u)) << shift;
        bias |= (v < 256 ? 0u : 128u) << shift;
    }
    const Bytes p = Bytes(Splat(part)), above = Bytes(Splat(bias));
    RecolourPixels(pool, from, to, [=](Words pixel) TINTORA_PIXELS {
        const Bytes c = Bytes(pixel);
        const Bytes odd = (c ^ p) & u8(1), half = (c & p) + ((c ^ p) >> 1);
        return Words(AddCapped(half + (odd & half & u8(1)), above)) | Opaque;
    });
}
