// Achievement progress. Until the achievement rules and their screen exist, Grow only counts
// the steps it is given, so the call sites in the round and the shell are in place and visible.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace bw {

enum class EAchievement : int32_t {
    Returned = 0,
    Pause = 1,
    Win,
    HypeCatcher,
    Hater,
    Defeated10Likes,
    Lost10Likes,
    WonEnemy0Likes,
    Money,
    Count
};

class Achievements {
  public:
    static void Grow(EAchievement achievement, const void* context);
    static int64_t GrowCount(EAchievement achievement);
    static void ResetCountsForTests();

  private:
    static inline std::array<int64_t, static_cast<std::size_t>(EAchievement::Count)> grown_{};
};

}  // namespace bw
