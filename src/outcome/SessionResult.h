// The outcome of the last round, decided once on the result scene's first frame: a death or a
// tie loses; a win marks the opponent defeated (and its league completed when it was the last
// one open); the reward is worked out and the progress saved before any coin is paid.
#pragma once

namespace bw {

enum class ESessionResult { Undefined = -1, Win = 0, Lose = 1, WinLeague = 2 };

class SessionResult {
  public:
    static ESessionResult GetResult() { return result_; }
    static void SetResult(ESessionResult result) { result_ = result; }
    // A round starts: nothing decided yet.
    static void ResetResult() {
        result_ = ESessionResult::Undefined;
        decided_ = false;
    }
    // Whether this round's result has been decided (DetermineResult runs once per round).
    static bool Decided() { return decided_; }
    static int GetReward() { return reward_; }

    // The result scene's first frame: the verdict, the defeated mark, the reward, the save
    // point, the achievements. Later calls in the same round change nothing.
    static void DetermineResult();
    // Every character of the opponent's league beaten: the league is completed.
    static bool IsWinLeague();
    static void SetReward();
    static void AchievementsResult();

    // What the verdict would be now, deciding nothing: for the round scene's own clean-up,
    // which runs before the result scene decides.
    static ESessionResult Verdict();

    // A lost round's coins: the likes gained over the start likes, as a share of the target,
    // half of the win's reward; single-precision, in that order, truncated.
    static int LossReward(int gained, int scoreTarget, int rewardWin);

  private:
    static inline ESessionResult result_ = ESessionResult::Undefined;
    static inline int reward_ = 0;
    static inline bool decided_ = false;
};

const char* ToString(ESessionResult result);

}  // namespace bw
