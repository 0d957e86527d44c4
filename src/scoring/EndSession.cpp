/*
 * Awake registers the component as the current round and ties a final death to End, which lets one
 * request per round through to the result scene.
 */
#include "scoring/EndSession.h"

#include "avatar/PlayerDeath.h"
#include "platform/core/Log.h"
#include "scoring/RoundReport.h"
#include "shell/LoadScene.h"

namespace bw {

void EndSession::Awake() {
    round_ = this;
    _ended = false;
    _deathToken = PlayerDeath::OnDeath.Subscribe([] {
        // The reason is recorded before the scene change is requested.
        RoundReport::Last().Ended("death");
        End();
    });
}

void EndSession::OnDestroy() {
    if (_deathToken) PlayerDeath::OnDeath.Unsubscribe(_deathToken);
    _deathToken = 0;
    // Another round may have registered since; its entry must stay.
    if (round_ == this) round_.Reset();
}

void EndSession::End() {
    if (EndSession* round = round_.Get()) {
        if (round->_ended) return;
        round->_ended = true;
    }
    Log::Info("End Game");
    LoadScene::LoadSceneByIndex(kSceneResult, true);
}

}  // namespace bw
