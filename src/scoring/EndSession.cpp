#include "scoring/EndSession.h"

#include "avatar/PlayerDeath.h"
#include "platform/core/Log.h"
#include "scoring/RoundReport.h"
#include "shell/LoadScene.h"

namespace bw {

void EndSession::Awake() {
    _deathToken = PlayerDeath::OnDeath.Subscribe([] {
        RoundReport::Last().Ended("death");
        End();
    });
}

void EndSession::OnDestroy() {
    if (_deathToken) PlayerDeath::OnDeath.Unsubscribe(_deathToken);
    _deathToken = 0;
}

void EndSession::End() {
    Log::Info("End Game");
    LoadScene::LoadSceneByIndex(kSceneResult, true);
}

}  // namespace bw
