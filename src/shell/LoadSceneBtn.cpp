/*
 * Turns a click on the Button of the same object into a click sound and a transition to
 * `_sceneNumber`. An object without a Button gets no subscription.
 */
#include "shell/LoadSceneBtn.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "shell/LoadScene.h"
#include "shell/audio/AudioManager.h"

namespace bw {

void LoadSceneBtn::Awake() {
    if (auto* button = gameObject()->GetComponent<Button>())
        button->onClick.Subscribe([ref = Ref<LoadSceneBtn>(this)] {
            if (LoadSceneBtn* self = ref.Get()) self->OnBtn();
        });
}

void LoadSceneBtn::OnBtn() {
    AudioManager::Play(AudioNotifications::Click);
    LoadScene::LoadSceneByIndex(_sceneNumber, true);
}

}  // namespace bw
