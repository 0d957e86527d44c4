// One gauge of the scoreboard: a fill against the round's target and the net value as a number.
#pragma once

#include <cstdint>

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class Slider;
class Text;

class ScoreGUI : public Component {
  public:
    static inline const uint32_t PLAY = Animator::StringToHash("Play");

    ScoreGUI() = default;
    ScoreGUI(Text* valueTxt, Slider* slider);

    void Assign(int value, int target);
    void Show(int value);

    float sliderStep() const { return _sliderStep; }

  protected:
    void Awake() override;

  private:
    Ref<Text> _valueTxt;
    Ref<Slider> _slider;
    Ref<Animator> _animator;
    float _sliderStep = 0.0f;
};

}  // namespace bw
