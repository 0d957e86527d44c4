#include "shell/LoadScene.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "shell/TransitionLoadScene.h"

namespace bw {

void LoadScene::LoadSceneByIndex(int sceneIndex, bool withTransition) {
    _sceneIndex = sceneIndex;
    if (withTransition) {
        LoadSceneWithTransition();
        return;
    }
    if (Engine* e = Engine::Current()) e->LoadScene(sceneIndex);
}

void LoadScene::LoadSceneWithTransition() {
    Engine* e = Engine::Current();
    if (!e) return;
    TransitionLoadScene* transition = FindObjectOfType<TransitionLoadScene>();
    if (!transition || !transition->PlayClosing()) e->LoadScene(_sceneIndex);
}

void FixedFrameRater::SetTargetFrameRate(int countFrame) {
    Time::SetTargetFrameRate(countFrame);
}

}  // namespace bw
