// The --autoplay driver: owns the avatar bot and runs it before each frame, so the bot's
// pointer events reach the game through the same input path as a player's.
#pragma once

#include <memory>

#include "avatar/AutoplayBot.h"

namespace bw {

struct Options;

class Autoplay {
  public:
    // Absent unless the options ask for it.
    static std::unique_ptr<Autoplay> FromOptions(const Options& options);

    Autoplay(float skill, uint64_t seed) : bot_(skill, seed) {}
    void BeforeFrame(float dt) { bot_.Tick(dt); }
    const AutoplayBot& bot() const { return bot_; }

  private:
    AutoplayBot bot_;
};

}  // namespace bw
