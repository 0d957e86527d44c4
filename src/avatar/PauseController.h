// Slow motion: the round runs at full speed while the finger is down (or a steering key held);
// lifted, time slows to a crawl under a dark overlay with a hint. Sits on the overlay image,
// disabled until the first release (FirstTouch). While the game's pause is on it leaves the
// time scale alone.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class Image;
class Text;

class PauseController : public Component {
  public:
    static constexpr float kMinTime = 0.05f;

    bool IsPause() const { return _isPause; }
    // Off also restores full speed at once and hides the overlay.
    void SetIsPause(bool value);

    float time() const { return _time; }
    bool pauseUsed() const { return _isPauseEnable; }

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Apply();

    Ref<Image> _image;
    Ref<Text> _txt;
    float _time = 1.0f;
    bool _isPauseEnable = false;
    bool _isPause = true;
};

// Switches the slow motion on the first time the finger is lifted (or a steering key let go),
// then removes itself.
class FirstTouch : public Component {
  protected:
    void Update() override;
};

}  // namespace bw
