#pragma once
// Random draws. Everything random in the game comes from here, so a seed makes a run repeatable.
#include <cstdint>

namespace engine {

// A private generator (xoshiro256**), for callers that need a stream of their own.
class RandomGenerator {
public:
    explicit RandomGenerator(std::uint64_t seed);

    std::uint64_t NextBits();
    // A non-negative 31-bit integer.
    int Next();
    // A float in [0, 1).
    float NextFloat();
    // An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);

private:
    std::uint64_t state_[4];
};

// The engine's shared draws.
class Random {
public:
    static void InitState(std::uint64_t seed);
    // An int in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float value();
    // A fresh seed for a private generator, drawn from the shared stream.
    static std::uint64_t NewSeed();
};

}  // namespace engine
