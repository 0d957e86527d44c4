// The decorations' own random stream. Decorations never draw from the game's seeded source:
// a wiggle or a floating picture taking a number would shift every later draw of the round,
// and a seeded run must play the same with decorations, without them or standing still.
#pragma once

#include <cstdint>

namespace bw {

class DecorRandom {
  public:
    static void Seed(uint64_t seed) { state_ = seed ? seed : kDefaultSeed; }
    // Whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive) {
        if (maxExclusive <= minInclusive) return minInclusive;
        const uint64_t span = static_cast<uint64_t>(maxExclusive - minInclusive);
        return minInclusive + static_cast<int>(Next() % span);
    }
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive) {
        return minInclusive + (maxInclusive - minInclusive) * Value();
    }
    static float Value() { return static_cast<float>(Next() >> 40) / static_cast<float>(1 << 24); }

  private:
    static constexpr uint64_t kDefaultSeed = 0x9e3779b97f4a7c15ULL;
    // xorshift64*: small, fast and plenty for pictures.
    static uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545f4914f6cdd1dULL;
    }
    static inline uint64_t state_ = kDefaultSeed;
};

}  // namespace bw
