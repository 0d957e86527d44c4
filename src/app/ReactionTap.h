// A finger that taps a point once a player's reaction time has passed: down in one frame, up
// in the next, through the normal pointer input. The autoplay drivers use it for buttons.
#pragma once

#include "platform/core/Math.h"

namespace bw {

class ReactionTap {
  public:
    enum class Step { None, Pressed, Released };

    explicit ReactionTap(float reactionSeconds) : reaction_(reactionSeconds) {}

    // Call once per frame with the point to tap, or null while there is nothing to tap (which
    // restarts the wait). A pending press is released first, whatever the target.
    Step Tick(float dt, const Vec2* target);

  private:
    float reaction_;
    float waited_ = 0.0f;
    bool down_ = false;
    Vec2 at_;
};

}  // namespace bw
