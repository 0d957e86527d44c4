/*
 * Keeps one record per decided round and fills it in as the reward is claimed and paid. Decided
 * must come first, because Claimed and Paid write to the newest record and do nothing without one.
 */
#include "outcome/RoundLog.h"

#include "characters/StateGame.h"
#include "scoring/RoundReport.h"

namespace bw {

void RoundLog::Decided(ESessionResult outcome, int reward) {
    RoundRecord r;
    auto player = StateGame::player();
    auto opponent = StateGame::opponent();
    if (player && player->personData) {
        r.player = player->personData->name;
        r.playerDiff = player->personData->score.diffScore;
    }
    if (opponent && opponent->personData) {
        r.opponent = opponent->personData->name;
        r.opponentDiff = opponent->personData->score.diffScore;
    }
    const RoundReport& round = RoundReport::Last();
    r.target = round.target;
    r.endedBy = round.endedBy;
    r.secondChance = round.secondChance;
    r.outcome = outcome;
    r.reward = reward;
    rounds_.push_back(std::move(r));
}

void RoundLog::Claimed(const char* how) {
    if (!rounds_.empty()) rounds_.back().claimed = how;
}

void RoundLog::Paid(int amount) {
    // Adds up coin by coin: a claim of 300 in five coins arrives as five calls of 60.
    if (!rounds_.empty()) rounds_.back().paid += amount;
}

}  // namespace bw
