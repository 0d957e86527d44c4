// The autoplay run's way through the first screens: on the preload and start screens it
// presses Enter (the screen's main button) after a player's reaction time, so a run started
// from the beginning reaches the round the way a player does. The result screen's claim is
// ResultAutoplay's; after it the run goes on into the next round.
#pragma once

namespace bw {

class MenuAutoplay {
  public:
    static constexpr float kReactionSeconds = 1.0f;

    void BeforeFrame(float dt);

  private:
    float waited_ = 0.0f;
    bool down_ = false;
};

}  // namespace bw
