// The --autoplay driver: owns the avatar bot and runs it before each frame, so the bot's
// pointer events reach the game through the same input path as a player's.
#pragma once

#include <memory>

#include "app/AdAutoplay.h"
#include "app/AutoplayTutorial.h"
#include "app/MenuAutoplay.h"
#include "app/ResultAutoplay.h"
#include "app/SecondChanceAutoplay.h"
#include "avatar/AutoplayBot.h"

namespace bw {

struct Options;

class Autoplay {
  public:
    // Absent unless the options ask for it.
    static std::unique_ptr<Autoplay> FromOptions(const Options& options);

    Autoplay(float skill, uint64_t seed, bool takeSecondChance = true, bool tripleClaim = true)
        : bot_(skill, seed), panel_(takeSecondChance), result_(tripleClaim) {}
    // An advert on screen is watched and closed first; the bot steers only without one.
    void BeforeFrame(float dt) {
        if (ads_.BeforeFrame(dt) || panel_.BeforeFrame(dt) || result_.BeforeFrame(dt)) return;
        menu_.BeforeFrame(dt);
        if (tutorial_.BeforeFrame(dt)) return;
        bot_.Tick(dt);
    }
    const AutoplayBot& bot() const { return bot_; }
    const AdAutoplay& ads() const { return ads_; }

  private:
    AutoplayBot bot_;
    AdAutoplay ads_;
    SecondChanceAutoplay panel_;
    ResultAutoplay result_;
    MenuAutoplay menu_;
    AutoplayTutorial tutorial_;
};

}  // namespace bw
