/*
 * Starts preloading the next scene when the component is enabled, and on a click plays the click
 * sound and asks for that same scene index.
 */
#include "selection/PlayButton.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/LoadScene.h"
#include "shell/ShellText.h"
#include "shell/audio/AudioManager.h"

namespace bw {

void PlayButton::Awake() {
    // The handler holds a Ref, not a bare this, so a click after the component is gone does
    // nothing.
    if (auto* button = gameObject()->GetComponent<Button>())
        button->onClick.Subscribe([self = Ref<PlayButton>(this)] {
            if (PlayButton* s = self.Get()) s->LoadScene(s->_nextSceneIndex);
        });
}

void PlayButton::OnEnable() {
    LoadScene::Preload(_nextSceneIndex);
    _asyncLoader = LoadScene::Preloaded(_nextSceneIndex);
    if (Text* label = _playVsTxt.Get()) label->SetText(ShellText::Get("start_play"));
}

void PlayButton::LoadScene(int) {
    AudioManager::Play(AudioNotifications::Click);
    bw::LoadScene::LoadSceneByIndex(_nextSceneIndex, true);
}

}  // namespace bw
