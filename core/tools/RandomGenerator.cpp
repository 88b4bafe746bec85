#include "core/tools/RandomGenerator.h"

#include <bit>

void RandomGenerator::Randomize(float seed)
{
    m_state = std::bit_cast<std::uint32_t>(seed);
}

// SplitMix64: cheap enough for the spray's 40,401 draws per move, and any two
// different seeds give unrelated streams.
std::uint32_t RandomGenerator::Draw()
{
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return std::uint32_t((z ^ (z >> 31)) >> 40);
}

float RandomGenerator::Rnd()
{
    // 24 bits fill a float's mantissa exactly, so the result stays below 1.
    return float(Draw()) * 0x1p-24f;
}
