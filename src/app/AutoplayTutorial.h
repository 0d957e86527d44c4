// The autoplay run's way through the tutorial round: a hint that waits for its OK and the
// panel between duels are answered with Enter after a player's reaction time; while either is
// up the avatar bot keeps its finger still. Everything else is the bot's play.
#pragma once

namespace bw {

class AutoplayTutorial {
  public:
    static constexpr float kReactionSeconds = 1.5f;

    // True while the tutorial holds the screen (the bot should not steer).
    bool BeforeFrame(float dt);

  private:
    float waited_ = 0.0f;
    bool down_ = false;
};

}  // namespace bw
