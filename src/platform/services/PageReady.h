// Tells the page around the game when a screen is ready for the player's finger, so that the
// page, or a test that drives it, need not guess with a timer.
#pragma once

#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class Button;

// On a button's object: calls `onReady` once, after the first frame in which the button would
// take a tap at its centre (live, interactable, its centre on the screen, and the topmost hit
// there the button or a part of it, so no transition, panel or advert lies over it), then
// switches itself off.
class TapReady : public Component {
  public:
    explicit TapReady(std::function<void()> onReady) : onReady_(std::move(onReady)) {}

    bool fired() const { return fired_; }

  protected:
    void Awake() override;
    // After the frame's updates, tweens and animators have moved and faded things.
    void LateUpdate() override;

  private:
    bool Tappable() const;

    std::function<void()> onReady_;
    Ref<Button> button_;
    bool fired_ = false;
};

namespace page {

// In a page: Module[hook]() once `button` takes a tap (see TapReady). Elsewhere nothing is
// added to the button.
void SignWhenTappable(Button* button, const char* hook);

}  // namespace page
}  // namespace bw
