/*
 * Decides the round once, from the player's death or the two net scores, and derives the reward,
 * the saved progress, the achievements and the log record from that verdict. DetermineResult runs
 * these steps in a fixed order, and later calls return at once, so several components may ask for
 * it. Verdict gives the expected outcome without changing anything.
 */
#include "outcome/SessionResult.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "achievements/Achievements.h"
#include "avatar/PlayerDeath.h"
#include "characters/PersonSO.h"
#include "characters/SaveGame.h"
#include "characters/StateGame.h"
#include "outcome/RoundLog.h"
#include "platform/core/Log.h"
#include "shell/online/FacebookManager.h"
#include "shell/online/FirebaseCustomEvents.h"

namespace bw {

namespace {
std::string OpponentName() {
    auto opponent = StateGame::opponent();
    return opponent && opponent->personData ? opponent->personData->name : std::string();
}
}  // namespace

// Before the decision a league win still reads as a plain Win, because only DetermineResult checks
// the league. Equal scores count as a loss.
ESessionResult SessionResult::Verdict() {
    if (result_ != ESessionResult::Undefined) return result_;
    if (PlayerDeath::IsDie()) return ESessionResult::Lose;
    auto player = StateGame::player();
    auto opponent = StateGame::opponent();
    if (!player || !player->personData || !opponent || !opponent->personData)
        return ESessionResult::Undefined;
    return player->personData->score.diffScore > opponent->personData->score.diffScore
               ? ESessionResult::Win
               : ESessionResult::Lose;
}

void SessionResult::DetermineResult() {
    if (decided_) return;
    decided_ = true;
    auto player = StateGame::player();
    auto opponent = StateGame::opponent();
    const bool pair = player && player->personData && opponent && opponent->personData;
    if (PlayerDeath::IsDie()) {
        result_ = ESessionResult::Lose;
        FirebaseCustomEvents::LogFightLose(OpponentName());
    }
    // A death has already set the verdict, so the scores are not compared: a player who dies while
    // ahead still loses.
    if (result_ == ESessionResult::Undefined && pair) {
        if (player->personData->score.diffScore > opponent->personData->score.diffScore) {
            // The defeat is marked before IsWinLeague looks for undefeated members; otherwise the
            // opponent just beaten would keep the league open.
            opponent->personData->defeated = true;
            result_ = IsWinLeague() ? ESessionResult::WinLeague : ESessionResult::Win;
            FacebookManager::Event("Defeated the enemy", OpponentName());
            FirebaseCustomEvents::LogFightWin(OpponentName());
        } else {
            result_ = ESessionResult::Lose;
            FacebookManager::Event("Lost to the enemy", OpponentName());
            FirebaseCustomEvents::LogPlayerDeath(OpponentName(), "Score_Death");
            FirebaseCustomEvents::LogFightLose(OpponentName());
        }
    }
    // The reward depends on the verdict and the log record needs both, so this comes after the
    // comparison and before RoundLog.
    SetReward();
    // The round's save point: the defeat and the league are on disk before any coin lands.
    SaveGame::SaveData();
    AchievementsResult();
    RoundLog::Decided(result_, reward_);
}

// More than a query: when no member is left undefeated it also marks the league completed, which
// the save that follows writes out.
bool SessionResult::IsWinLeague() {
    auto opponent = StateGame::opponent();
    if (!opponent || !opponent->league) return false;
    for (const auto& person : opponent->league->persons)
        if (person && !person->defeated) return false;
    opponent->league->completed = true;
    return true;
}

// Pays half the win reward in proportion to the target reached, rounded down. Gaining 250 of 1000
// with a win reward of 200 gives 0.25 * 0.5 * 200 = 25.
int SessionResult::LossReward(int gained, int scoreTarget, int rewardWin) {
    if (gained <= 0 || scoreTarget <= 0) return 0;  // no target: nothing to share out
    const float reward = static_cast<float>(gained) / static_cast<float>(scoreTarget) * 0.5f *
                         static_cast<float>(rewardWin);
    if (!(reward > 0.0f)) return 0;
    // As a float this limit becomes 2147483648, so whatever passes the test fits an int and the
    // cast below is defined.
    if (reward >= 2147483647.0f) return 2147483647;
    return static_cast<int>(std::trunc(reward));
}

void SessionResult::SetReward() {
    auto player = StateGame::player();
    auto opponent = StateGame::opponent();
    if (!player || !player->personData || !opponent || !opponent->personData) {
        reward_ = 0;
        return;
    }
    const PersonSO& p = *player->personData;
    const PersonSO& o = *opponent->personData;
    if (result_ == ESessionResult::Lose) {
        // Likes the player began with do not count as gained: a net score of 350 with 100 starting
        // and 50 additional likes leaves 200. The subtraction is done in 64 bits so that it cannot
        // overflow.
        const long long gained = static_cast<long long>(p.score.diffScore) - p.power.startLikes -
                                 p.power.additionsStartLikes;
        reward_ = gained <= 0
                      ? 0
                      : LossReward(static_cast<int>(std::min<long long>(gained, 2147483647)),
                                   o.power.scoreTarget, o.reward.win);
    } else {
        // A negative win reward is raised to 0, so a win never takes coins away.
        reward_ = std::max(0, o.reward.win);
    }
}

void SessionResult::AchievementsResult() {
    auto player = StateGame::player();
    auto opponent = StateGame::opponent();
    if (!player || !player->personData || !opponent || !opponent->personData) return;
    const Score& p = player->personData->score;
    const Score& o = opponent->personData->score;
    const int likes = p.like;
    const int dislikes = o.dislike;
    Achievements::Grow(EAchievement::HypeCatcher, &likes);
    Achievements::Grow(EAchievement::Hater, &dislikes);
    const long long margin = static_cast<long long>(p.diffScore) - o.diffScore;
    Log::Info("Result " + std::string(ToString(result_)) + ", margin " + std::to_string(margin));
    if (result_ == ESessionResult::Lose) {
        // A player who died may have been ahead, so the loss measures distance in either
        // direction: 6 ahead or 6 behind both count. A win has a positive margin and needs no
        // absolute value.
        if (std::llabs(margin) <= 10) Achievements::Grow(EAchievement::Lost10Likes, nullptr);
    } else {
        if (margin <= 10) Achievements::Grow(EAchievement::Defeated10Likes, nullptr);
        if (o.like <= 0) Achievements::Grow(EAchievement::WonEnemy0Likes, nullptr);
    }
}

const char* ToString(ESessionResult result) {
    switch (result) {
        case ESessionResult::Win:
            return "win";
        case ESessionResult::Lose:
            return "lose";
        case ESessionResult::WinLeague:
            return "win_league";
        case ESessionResult::Undefined:
            break;
    }
    return "undefined";
}

}  // namespace bw
