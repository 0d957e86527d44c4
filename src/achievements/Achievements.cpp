#include "achievements/Achievements.h"

namespace bw {

void Achievements::Grow(EAchievement achievement, const void*) {
    ++grown_[static_cast<std::size_t>(achievement)];
}

int64_t Achievements::GrowCount(EAchievement achievement) {
    return grown_[static_cast<std::size_t>(achievement)];
}

void Achievements::ResetCountsForTests() {
    grown_.fill(0);
}

}  // namespace bw
