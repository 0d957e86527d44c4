// The autoplay run's answer to the second-chance panel: after a player's reaction time it taps
// "Watch video" (or, when told to, "No thanks") through the pointer input.
#pragma once

#include "app/ReactionTap.h"

namespace bw {

class SecondChanceAutoplay {
  public:
    static constexpr float kReactionSeconds = 0.8f;

    explicit SecondChanceAutoplay(bool take) : take_(take) {}

    // Call before each engine frame. True while the panel is open: the avatar bot then
    // leaves the pointer alone.
    bool BeforeFrame(float dt);

  private:
    bool take_;
    ReactionTap tap_{kReactionSeconds};
};

}  // namespace bw
