/*
 * Supplies private generators and one shared stream behind the static functions. Each shared draw,
 * NewSeed included, advances that stream and so changes what later callers get.
 */
#include "engine/core/Random.h"

namespace engine {
namespace {

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// k must be 1 to 63, since shifting a 64-bit value by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

RandomGenerator& Shared() {
    // With this fixed seed, runs that never call InitState draw the same sequence.
    static RandomGenerator generator(0x5eed);
    return generator;
}

}  // namespace

RandomGenerator::RandomGenerator(std::uint64_t seed) {
    // SplitMix advances the local seed on each pass, so even seed 0 fills the state with mixed
    // words; an all-zero state would yield only zeros.
    for (auto& s : state_) s = SplitMix(seed);
}

std::uint64_t RandomGenerator::NextBits() {
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    // The order matters, as later steps use words already changed by earlier ones.
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

int RandomGenerator::Next() { return static_cast<int>(NextBits() >> 33); }

// Keeps 24 bits, which a float holds exactly; the largest result is 16777215/16777216, below 1.
float RandomGenerator::NextFloat() { return static_cast<float>(NextBits() >> 40) / static_cast<float>(1 << 24); }

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, because the span from a large negative to a large positive int overflows int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(NextBits() % span));
}

void Random::InitState(std::uint64_t seed) { Shared() = RandomGenerator(seed); }

int Random::Range(int minInclusive, int maxExclusive) { return Shared().Range(minInclusive, maxExclusive); }

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * value();
}

// Divides by 16777215, the largest draw, so 1 itself can come up.
float Random::value() { return static_cast<float>(Shared().NextBits() >> 40) / static_cast<float>((1 << 24) - 1); }

std::uint64_t Random::NewSeed() { return Shared().NextBits(); }

}  // namespace engine
