// A round played by the bot with the sound service running: the music's pitch follows the
// feed's speed and every jump is a Jump played.
#include <gtest/gtest.h>

#include "avatar/AutoplayBot.h"
#include "avatar/AvatarReport.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "round/LevelController.h"
#include "shell/audio/AudioManager.h"
#include "support/Harness.h"

namespace bw {
namespace {

TEST(AudioRound, TheMusicFollowsTheFeedAndJumpsPlay) {
    Audio::Reset();
    AudioManager::ClearPlayed();
    test::Harness h;
    AudioManager::CreateService();
    h.Load(2);
    AudioItemMain* main = AudioManager::Main();
    ASSERT_NE(main, nullptr);
    AutoplayBot bot(1.0f, 1);
    // Both start beyond any expected pitch, on the wrong side, so the first frame checked replaces
    // them.
    float lowest = 100.0f, highest = 0.0f;
    int checked = 0;
    // 2400 steps, or 40 seconds at 60 frames a second. The bot acts before each frame so that the
    // frame can use its input.
    for (int i = 0; i < 60 * 40; ++i) {
        bot.Tick(Time::kHeadlessFrame);
        h.Frames(1);
        auto* feed = FindObjectOfType<LevelController>();
        // Without a moving feed there is no speed to compare the pitch with.
        if (!feed || feed->CurSpeed() <= 0.0f) continue;
        const float pitch = Audio::Null()->At(main->source).pitch;
        const float expected =
            (feed->CurSpeed() - main->_startSpeed) * main->_increasMultiplier + main->_startPitch;
        ASSERT_NEAR(pitch, expected, 1e-4f) << "frame " << i << ", speed " << feed->CurSpeed();
        lowest = std::min(lowest, pitch);
        highest = std::max(highest, pitch);
        ++checked;
    }
    // Guards against a round in which nearly every frame was skipped and the comparison hardly
    // ran.
    EXPECT_GT(checked, 600);
    EXPECT_GT(highest, lowest) << "the feed sped up over the round";
    EXPECT_GT(AvatarReport::Last().jumps, 0);
    // At least, not equal: the counter runs on from the start of the test, while the report covers
    // one round.
    EXPECT_GE(AudioManager::Played(AudioNotifications::Jump), AvatarReport::Last().jumps);
    Audio::Reset();
}

}  // namespace
}  // namespace bw
