// The rounds of this run as the result screen saw them, for --report: who played whom, the
// target and both net scores, the verdict, the reward, how it was claimed and what was paid.
#pragma once

#include <string>
#include <vector>

#include "outcome/SessionResult.h"

namespace bw {

struct RoundRecord {
    std::string player;
    std::string opponent;
    int target = 0;
    int playerDiff = 0;
    int opponentDiff = 0;
    ESessionResult outcome = ESessionResult::Undefined;
    int reward = 0;
    const char* endedBy = nullptr;      // "target" or "death"
    const char* secondChance = "none";  // "none", "offered", "taken" or "skipped"
    const char* claimed = nullptr;      // "x1", "x3", "fail"; null until claimed
    long long paid = 0;
};

class RoundLog {
  public:
    // A result was decided: a new record for the pair and scores of the round just played.
    static void Decided(ESessionResult outcome, int reward);
    // The claim of the last record.
    static void Claimed(const char* how);
    // A coin landed in the wallet.
    static void Paid(int amount);

    static const std::vector<RoundRecord>& Rounds() { return rounds_; }
    static void ForgetForTests() { rounds_.clear(); }

  private:
    static inline std::vector<RoundRecord> rounds_;
};

}  // namespace bw
