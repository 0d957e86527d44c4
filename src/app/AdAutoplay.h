// The autoplay run's way through a full-screen advert: it watches the advert to the end, waits
// a player's reaction time once the close button enables, and taps it through the pointer
// input, the same path a finger takes.
#pragma once

#include "app/ReactionTap.h"

namespace bw {

class AdAutoplay {
  public:
    static constexpr float kReactionSeconds = 0.5f;

    // Call before each engine frame. True while an advert screen is up: other drivers then
    // leave the pointer alone.
    bool BeforeFrame(float dt);

    int tapped() const { return tapped_; }

  private:
    ReactionTap tap_{kReactionSeconds};
    int tapped_ = 0;
};

}  // namespace bw
