/*
 * The sound is copied when Start subscribes, so changing _type afterwards does not affect the
 * click.
 */
#include "shell/audio/PlaySoundBtn.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "shell/audio/AudioManager.h"

namespace bw {

void PlaySoundBtn::Start() {
    if (auto* button = gameObject()->GetComponent<Button>())
        button->onClick.Subscribe([type = _type] { AudioManager::Play(type); });
}

}  // namespace bw
