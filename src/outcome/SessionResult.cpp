#include "outcome/SessionResult.h"

#include "avatar/PlayerDeath.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"

namespace bw {

ESessionResult SessionResult::GetResult() {
    if (PlayerDeath::IsDie()) result_ = ESessionResult::Lose;
    if (result_ != ESessionResult::Undefined) return result_;
    auto player = StateGame::player();
    auto opponent = StateGame::opponent();
    if (!player || !player->personData || !opponent || !opponent->personData) return result_;
    result_ = player->personData->score.diffScore > opponent->personData->score.diffScore
                  ? ESessionResult::Win
                  : ESessionResult::Lose;
    // The social and analytics events of the verdict go here once those services exist.
    return result_;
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
