#include "economy/Upgrade.h"

#include <algorithm>
#include <cmath>

#include "round/RoundTypes.h"

namespace bw {

int Upgrade::GetPrice(int levelValue) const {
    if (_addLikesOneUpgrade <= 0) return kUnbuyable;
    // The save keeps at most kMaxAmount likes bought; a step past it could not be kept.
    if (levelValue < 0 || levelValue > kMaxAmount - _addLikesOneUpgrade) return kUnbuyable;
    float p = static_cast<float>(_startPrice);
    if (levelValue > 0) {
        float m = _multiplierStart;
        do {
            m = std::min(std::max(m - _multiplierReducer, _multiplierMin), _multiplierStart);
            levelValue -= _addLikesOneUpgrade;
            p *= m;
            // Past an int's worth the price can only grow or stay: no wallet holds it.
            if (!(p * 0.1f < static_cast<float>(INT_MAX / 10))) return kUnbuyable;
        } while (levelValue > 0);
    }
    const float q = p * 0.1f;
    // std::nearbyint rounds halves to even in the default rounding mode.
    const double tens = std::nearbyint(static_cast<double>(q));
    if (!(tens >= 0.0) || tens * 10.0 >= static_cast<double>(kUnbuyable)) return kUnbuyable;
    return static_cast<int>(tens) * 10;
}

}  // namespace bw
