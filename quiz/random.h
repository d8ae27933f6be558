#pragma once

#include <cstdint>
#include <random>

/// The program's one pseudo-random generator; tests construct it with their own seed.
class TRandom {
public:
    explicit TRandom(std::uint32_t seed);
    /// A uniform whole number from 0 to n - 1; n must be at least 1.
    int Draw(int n);

private:
    std::mt19937 Engine;
};

/// Milliseconds since the system started, in 32 bits: the seed of the program's generator.
std::uint32_t TickCountSeed();
