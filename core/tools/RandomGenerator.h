#pragma once
// The tools' random generator: a value its user owns, so that every move of
// the mouse, every test and every thread draws from a stream of its own.

#include <cstdint>

class RandomGenerator
{
public:
    // Starts the stream over from the seed, a time of day in seconds.
    void Randomize(float seed);
    // One uniform draw in [0, 1).
    float Rnd();
    // The same draw as its 24 bits: Rnd() is this over 2^24.
    std::uint32_t Draw();

private:
    std::uint64_t m_state = 0;
};
