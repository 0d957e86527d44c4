// The one seeded random source of the game. Same seed, same run.
#pragma once

#include <cstdint>

namespace bw {

class Random {
  public:
    static void Seed(uint64_t seed);
    // Whole number in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Float in [minInclusive, maxInclusive].
    static float Range(float minInclusive, float maxInclusive);
    static float Value();  // [0, 1]
    static uint64_t Next();

  private:
    static inline uint64_t state_ = 0x853c49e6748fea9bULL;
};

}  // namespace bw
