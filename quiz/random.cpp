#include "quiz/random.h"

#include <chrono>

TRandom::TRandom(std::uint32_t seed) : Engine(seed) {}

int TRandom::Draw(int n)
{
    std::uniform_int_distribution<int> distribution(0, n - 1);
    return distribution(Engine);
}

std::uint32_t TickCountSeed()
{
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
    return static_cast<std::uint32_t>(milliseconds);
}
