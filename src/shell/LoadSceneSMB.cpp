/*
 * Completes the change that LoadSceneWithTransition began, using the index stored there.
 */
#include "shell/LoadSceneSMB.h"

#include "platform/core/Engine.h"
#include "shell/LoadScene.h"

namespace bw {

void LoadSceneSMB::OnStateEnter(Animator&, const AnimatorStateInfo&) {
    LoadScene::Activate(LoadScene::sceneIndex());
}

}  // namespace bw
