// A long round played by the bot, with the guest's streams and the feed's boosts running,
// allocates nothing on the heap in its steady frames, however long it goes on.
#include <gtest/gtest.h>

#include "avatar/AutoplayBot.h"
#include "avatar/AvatarReport.h"
#include "avatar/PlayerController.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "round/FeedReport.h"
#include "round/LevelController.h"
#include "round/RoundTypes.h"
#include "scoring/BossShower.h"
#include "scoring/Combo.h"
#include "support/AllocationCounter.h"
#include "support/Harness.h"

namespace bw::test {
namespace {

TEST(LongRound, SteadyFramesAllocateNothing) {
    if (MallocCount() < 0) GTEST_SKIP() << "allocation counting is off under sanitizers";
    Harness h;
    h.Load(2);
    // The likes race must not end the round: this is about the frames of a round in play.
    // The guest streams likes and dislikes all along.
    Power& power = StateGame::opponent()->personData->power;
    power.scoreTarget = 1'000'000;
    power.additionsLikesInMinute = 12;
    power.additionsDislikesInMinute = 6;
    AutoplayBot bot(1.0f, 1);
    auto frame = [&] {
        bot.Tick(Time::kHeadlessFrame);
        h.Frames(1);
    };
    // A minute of play first, so the pools and the physics world hold what a round holds.
    for (int i = 0; i < 60 * 60; ++i)
        frame();
    auto* feed = FindObjectOfType<LevelController>();
    ASSERT_NE(feed, nullptr);
    ASSERT_NE(PlayerController::instance(), nullptr);

    // Frames that place an item or let a new pool item settle build content; the others are
    // the steady frames.
    auto created = [&] {
        return feed->Created(EContent::Message) + feed->Created(EContent::Sticker);
    };
    constexpr int kFrames = 24'000;
    int steady = 0, placing = 0;
    long long allocations = 0, firstAt = -1;
    int createdBefore = created();
    for (int f = 0; f < kFrames; ++f) {
        const int placedBefore = feed->placed();
        const bool settling = created() != createdBefore;
        createdBefore = created();
        const long long before = MallocCount();
        frame();
        const long long made = MallocCount() - before;
        if (feed->placed() != placedBefore || settling) {
            ++placing;
            continue;
        }
        ++steady;
        if (made && firstAt < 0) firstAt = f;
        allocations += made;
    }
    EXPECT_EQ(allocations, 0) << "first in steady frame " << firstAt;
    EXPECT_GT(steady, kFrames * 9 / 10);
    EXPECT_GT(placing, 100) << "the feed kept running";
    // What ran meanwhile: the avatar the whole time, the guest's streams and the boosts.
    EXPECT_NE(PlayerController::instance(), nullptr);
    EXPECT_TRUE(AvatarReport::Last().deaths.empty());
    EXPECT_TRUE(GuestReport::Last().present);
    EXPECT_GT(GuestReport::Last().likes + GuestReport::Last().dislikes, 20);
    EXPECT_GT(FeedReport::Last().boosts, 3);
    // Praises too, each a step of an achievement kept in the preferences.
    EXPECT_GT(ComboReport::Last().praises, 0);
}

}  // namespace
}  // namespace bw::test
