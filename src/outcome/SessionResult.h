// The outcome of the last round. For now only the verdict: a death loses; otherwise the
// player wins only with a strictly greater net score (a tie loses). Rewards, defeated marks
// and the league's completion come with the result screen.
#pragma once

namespace bw {

enum class ESessionResult { Undefined = -1, Win = 0, Lose = 1, WinLeague = 2 };

class SessionResult {
  public:
    // Decides once per round and keeps the verdict until ResetResult.
    static ESessionResult GetResult();
    static void SetResult(ESessionResult result) { result_ = result; }
    static void ResetResult() { result_ = ESessionResult::Undefined; }

  private:
    static inline ESessionResult result_ = ESessionResult::Undefined;
};

const char* ToString(ESessionResult result);

}  // namespace bw
