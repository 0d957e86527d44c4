// Plays a sound when the button on the same object is clicked.
#pragma once

#include "platform/core/Component.h"
#include "shell/audio/AudioData.h"

namespace bw {

class PlaySoundBtn : public Component {
  public:
    PlaySoundBtn() = default;
    explicit PlaySoundBtn(AudioNotifications type) : _type(type) {}

    AudioNotifications _type = AudioNotifications::Click;

  protected:
    void Start() override;
};

}  // namespace bw
