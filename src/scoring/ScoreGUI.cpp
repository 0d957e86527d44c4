/*
 * Draws one side's score: Assign fixes what share of the bar one point is worth, and Show reuses
 * that share for each later value, so Assign has to come first.
 */
#include "scoring/ScoreGUI.h"

#include <charconv>

#include "platform/core/GameObject.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace bw {

ScoreGUI::ScoreGUI(Text* valueTxt, Slider* slider) : _valueTxt(valueTxt), _slider(slider) {}

void ScoreGUI::Awake() {
    _animator = gameObject()->GetComponentInChildren<Animator>(true);
}

void ScoreGUI::Assign(int value, int target) {
    // With a target of 20 a point is worth 0.05, so a value of 5 fills the bar to 0.25; the target
    // must not be zero.
    _sliderStep = 1.0f / static_cast<float>(target);
    Show(value);
}

void ScoreGUI::Show(int value) {
    if (Slider* slider = _slider.Get()) slider->SetValue(_sliderStep * static_cast<float>(value));
    if (Text* label = _valueTxt.Get()) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        label->SetText(std::string_view(digits, static_cast<size_t>(end - digits)));
    }
    if (Animator* animator = _animator.Get()) animator->SetTrigger(PLAY);
}

}  // namespace bw
