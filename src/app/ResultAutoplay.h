// The autoplay run's claim on the result screen: once a claim button shows and a player's
// reaction time has passed, it taps it through the pointer input: the advert's threefold claim
// when its advert is ready (unless told to take the plain one), else the plain claim, and after
// a loss the loss claim.
#pragma once

#include "app/ReactionTap.h"

namespace bw {

class ResultAutoplay {
  public:
    static constexpr float kReactionSeconds = 0.9f;

    explicit ResultAutoplay(bool tripleClaim) : triple_(tripleClaim) {}

    // Call before each engine frame. True while it has a claim to tap or is tapping one.
    bool BeforeFrame(float dt);

  private:
    bool triple_;
    ReactionTap tap_{kReactionSeconds};
};

}  // namespace bw
