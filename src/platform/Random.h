// The one seedable source of every random choice in the game, so that tests,
// replays and the level validator are deterministic. The mapping from the raw
// generator to ranges is our own, so results do not depend on the standard
// library's distributions.
#pragma once

#include <cstdint>

namespace vd {

class Random {
public:
    // Re-seeds the shared generator.
    static void Seed(uint64_t seed);
    static uint64_t CurrentSeed();
    // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    // Float in [0, 1].
    static float Value();
    // A fair coin.
    static bool Coin();
    // Raw 64 random bits.
    static uint64_t Next();
};

}  // namespace vd
