/*
 * Draws all values from one shared generator that is built on first use. Results depend on the
 * seed and on the order of calls, so one extra draw shifts everything after it.
 */
#include "platform/Random.h"

namespace vd {
namespace {
// xoshiro256** seeded through splitmix64: fast, small state, good statistics.
struct Generator {
    uint64_t s[4]{};
    uint64_t seed = 0;
    static uint64_t SplitMix(uint64_t& x) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    void Seed(uint64_t value) {
        seed = value;
        uint64_t x = value;
        // SplitMix advances x, so the four words differ and cannot all be zero, a state in which
        // Next would return 0 forever.
        for (auto& word : s) word = SplitMix(x);
    }
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    uint64_t Next() {
        const uint64_t result = Rotl(s[1] * 5, 7) * 9;
        const uint64_t t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = Rotl(s[3], 45);
        return result;
    }
};
Generator& Gen() {
    static Generator g = [] {
        Generator x;
        x.Seed(0x5EED5EEDull);
        return x;
    }();
    return g;
}
}  // namespace

void Random::Seed(uint64_t seed) { Gen().Seed(seed); }
uint64_t Random::CurrentSeed() { return Gen().seed; }
uint64_t Random::Next() { return Gen().Next(); }

int Random::Range(int minInclusive, int maxExclusive) {
    // An empty range takes no draw, so the sequence does not advance.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first because the span of two ints can exceed an int.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Multiply-shift maps 64 random bits onto the span without modulo bias worth speaking of.
    const unsigned __int128 product = static_cast<unsigned __int128>(Gen().Next()) * span;
    // For Range(3, 7) the span is 4; a draw of 2^63 gives 2^65, shifted down to 2, so the result
    // is 5.
    return static_cast<int>(minInclusive + static_cast<int64_t>(product >> 64));
}

float Random::Value() {
    // 24 random bits over [0, 2^24], inclusive of both ends.
    const uint64_t bits = Gen().Next() >> 40;
    // The largest draw, 16777215, is divided by itself and gives exactly 1.
    return static_cast<float>(static_cast<double>(bits) / static_cast<double>((1u << 24) - 1));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

bool Random::Coin() { return (Gen().Next() >> 63) != 0; }

}  // namespace vd
