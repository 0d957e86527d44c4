// The start-likes upgrade table: what one step adds, its price rule, and the smallest gap a
// round's target keeps above the player's start likes. One instance rides in the round
// configuration, so the scoreboard, the announced target and the card's buttons share it.
#pragma once

#include <climits>

namespace bw {

struct Upgrade {
    // A step whose price no wallet can hold, or that would take a character past the start
    // likes the save file keeps: the upgrade's end.
    static constexpr int kUnbuyable = INT_MAX;

    int _addLikesOneUpgrade = 5;  // likes per step, and the width of one price level
    int _startPrice = 50;
    float _multiplierStart = 1.5f;
    float _multiplierReducer = 0.025f;
    float _multiplierMin = 1.2f;
    int _differenceLimit = 20;

    int AddLikesOneUpgrade() const { return _addLikesOneUpgrade; }
    int DifferenceLimit() const { return _differenceLimit; }

    // The coin price of the next step for a character with `levelValue` likes bought: the
    // start price grown by a shrinking multiplier per whole level (a part level counts whole),
    // in single precision, rounded to tens with halves to the even ten. kUnbuyable at the end.
    int GetPrice(int levelValue) const;
    // Whether one more step may be taken from `levelValue`.
    bool IsNotLimit(int levelValue) const { return GetPrice(levelValue) != kUnbuyable; }

    // The round's target against an opponent: never closer to the player's start likes than
    // the difference limit.
    int TargetFor(int scoreTarget, int startLikes) const {
        return scoreTarget - startLikes < _differenceLimit ? startLikes + _differenceLimit
                                                           : scoreTarget;
    }
};

}  // namespace bw
