#include "shell/LoadSceneSMB.h"

#include "platform/core/Engine.h"
#include "shell/LoadScene.h"

namespace bw {

void LoadSceneSMB::OnStateEnter(Animator&, const AnimatorStateInfo&) {
    if (Engine* engine = Engine::Current()) engine->LoadScene(LoadScene::sceneIndex());
}

}  // namespace bw
