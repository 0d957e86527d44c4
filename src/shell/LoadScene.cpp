/*
 * A change with a transition happens in two steps: the destination is stored and the closing
 * animation started, then LoadSceneSMB calls Activate with the stored index. Without a transition,
 * or when the animation does not start, Activate runs at once.
 */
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
    Activate(sceneIndex);
}

void LoadScene::LoadSceneWithTransition() {
    Engine* e = Engine::Current();
    if (!e) return;
    TransitionLoadScene* transition = FindObjectOfType<TransitionLoadScene>();
    if (!transition || !transition->PlayClosing()) Activate(_sceneIndex);
}

std::shared_ptr<AsyncOperation> LoadScene::Preloaded(int sceneIndex) {
    // Only a weak reference is kept, so the load may vanish between calls and has to be locked and
    // checked each time.
    auto op = _preloaded.lock();
    // The engine holds one background load; a finished or replaced one is no longer ours.
    if (!op || op->isDone || op->buildIndex != sceneIndex) return nullptr;
    return op;
}

void LoadScene::Preload(int sceneIndex) {
    Engine* e = Engine::Current();
    if (!e || Preloaded(sceneIndex)) return;
    auto op = e->LoadSceneAsync(sceneIndex);
    if (!op) return;
    // Without this hold the scene could take over as soon as it was built.
    op->allowSceneActivation = false;
    _preloaded = op;
}

void LoadScene::Activate(int sceneIndex) {
    Engine* e = Engine::Current();
    if (!e) return;
    if (auto op = Preloaded(sceneIndex)) {
        // The scene is already under construction, so lifting the hold replaces a second load.
        op->allowSceneActivation = true;
        return;
    }
    e->LoadScene(sceneIndex);
}

void FixedFrameRater::SetTargetFrameRate(int countFrame) {
    Time::SetTargetFrameRate(countFrame);
}

}  // namespace bw
