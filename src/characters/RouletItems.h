// The coin prizes on the prize wheel while a league is being played. An empty list means the
// league has none and the wheel falls back to Default.
#pragma once

#include <vector>

namespace bw {

class AssetReader;

struct RouletItems {
    std::vector<int> _rewards;

    const std::vector<int>& GetRewards() const { return _rewards; }
    bool HasRewards() const { return !_rewards.empty(); }

    static const RouletItems Default;

    // {"rewards": [coins, ...]}; every prize must be positive.
    static RouletItems Read(const AssetReader& reader);
};

inline const RouletItems RouletItems::Default{{50, 50, 50, 100, 150, 300}};

}  // namespace bw
