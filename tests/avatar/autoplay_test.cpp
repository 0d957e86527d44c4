// The bot plays seeded rounds through the finger; the avatar must never pass through an item.
#include <gtest/gtest.h>

#include <cmath>

#include "avatar/AutoplayBot.h"
#include "avatar/AvatarReport.h"
#include "avatar/PlayerController.h"
#include "avatar/PlayerDeath.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "effects/ParticleBurst.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "round/AContent.h"
#include "round/LevelController.h"
#include "support/Harness.h"

namespace bw::test {
namespace {

struct SoakResult {
    int tunnels = 0;
    int framesStanding = 0;  // frames with the avatar resting on an item's strip
    double seconds = 0.0;
};

// An item the avatar has been over and above stays watched while the avatar stays over it;
// sinking into its strip by more than the contact skin, still over it, is a tunnel.
// Three minutes of game time per case.
SoakResult Soak(uint64_t seed, float skill, double seconds) {
    Harness h(seed);
    h.Load(2);
    // Survival only: the likes race must not end the round first.
    StateGame::opponent()->personData->power.scoreTarget = 1'000'000;
    h.Frames(1);
    // Pressed against the top zone the avatar is squeezed into the strip below until the
    // squash catches up; that is the squash, not a fall through.
    const float topZoneBottom =
        h.engine().Find("DeathTop")->GetComponent<BoxCollider2D>()->bounds().min().y - 0.05f;
    AutoplayBot bot(skill, seed);
    constexpr size_t kMax = 32;
    const AContent* watched[kMax] = {};
    SoakResult r;
    const int frames = static_cast<int>(seconds * 60.0);
    for (int f = 0; f < frames; ++f) {
        bot.Tick(Time::kHeadlessFrame);
        h.Frames(1);
        PlayerController* pc = PlayerController::instance();
        auto* feed = FindObjectOfType<LevelController>();
        if (!pc || !feed || PlayerDeath::IsDie()) {
            std::fill(watched, watched + kMax, nullptr);
            continue;
        }
        const Bounds2D a = pc->gameObject()->GetComponent<BoxCollider2D>()->bounds();
        for (size_t i = 0; i < feed->liveItems().Count() && i < kMax; ++i) {
            const AContent* item = feed->liveItems()[i].Get();
            if (!item || !item->gameObject()->activeInHierarchy()) continue;
            const Bounds2D s = item->gameObject()->GetComponent<BoxCollider2D>()->bounds();
            const bool over = a.min().x > s.min().x && a.max().x < s.max().x;
            // The queue slot may hold another item after recycling; watch by identity.
            bool isWatched = false;
            for (const AContent* w : watched)
                isWatched = isWatched || w == item;
            auto unwatch = [&] {
                for (const AContent*& w : watched)
                    if (w == item) w = nullptr;
            };
            if (!over) {
                unwatch();
                continue;
            }
            if (a.min().y >= s.max().y - 0.05f) {
                if (a.min().y < s.max().y + 0.05f) ++r.framesStanding;
                if (!isWatched)
                    for (const AContent*& w : watched)
                        if (!w) {
                            w = item;
                            break;
                        }
            } else if (isWatched && a.min().y < s.max().y - 0.15f && a.max().y < topZoneBottom) {
                ++r.tunnels;
                unwatch();
            }
        }
    }
    r.seconds =
        AvatarReport::Last().aliveSeconds + (AvatarReport::Last().lifeStart >= 0.0
                                                 ? Time::time() - AvatarReport::Last().lifeStart
                                                 : 0.0);
    return r;
}

TEST(Autoplay, SoakNeverTunnelsThroughAnItem) {
    struct Case {
        uint64_t seed;
        float skill;
    };
    for (const Case& k : {Case{1, 1.0f}, Case{2, 0.5f}, Case{3, 0.0f}}) {
        const SoakResult r = Soak(k.seed, k.skill, 180.0);
        EXPECT_EQ(r.tunnels, 0) << "seed " << k.seed << " skill " << k.skill;
        EXPECT_GT(r.framesStanding, 0) << "the avatar landed on items";
    }
}

TEST(Autoplay, SkillBuysTime) {
    double best = 0.0, worst = 0.0;
    int bestDeaths = 0;
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        const SoakResult good = Soak(seed, 1.0f, 120.0);
        best += good.seconds;
        bestDeaths += static_cast<int>(AvatarReport::Last().deaths.size());
        EXPECT_GT(AvatarReport::Last().touches, 60) << "seed " << seed;
        worst += Soak(seed, 0.0f, 120.0).seconds;
        ASSERT_EQ(AvatarReport::Last().deaths.size(), 1u) << "the hopeless bot dies, once";
    }
    EXPECT_GT(best / 3.0, 100.0) << "skill 1 survives most of two minutes";
    EXPECT_LE(bestDeaths, 1);
    EXPECT_LT(worst / 3.0, 45.0) << "skill 0 dies quickly";
}

// A landing scores for the item's poster; a skilled bot lands where it scores for itself.
TEST(Autoplay, SkilledBotScoresForItsOwnSide) {
    int totalGained = 0, totalGiven = 0;
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        Harness h(seed);
        h.Load(2);
        auto player = StateGame::player()->personData;
        auto opponent = StateGame::opponent()->personData;
        AutoplayBot bot(1.0f, seed);
        for (int f = 0; f < 40 * 60 && h.scene().buildIndex() == 2; ++f) {
            bot.Tick(Time::kHeadlessFrame);
            h.Frames(1);
        }
        const int gained = player->score.diffScore - player->power.EffectiveStartLikes();
        const int given = opponent->score.like - opponent->power.startLikesForRound;
        EXPECT_GT(gained, given) << "seed " << seed;
        totalGained += gained;
        totalGiven += given;
    }
    EXPECT_GT(totalGained, 2 * totalGiven);
    EXPECT_GT(totalGained, 30);
}

TEST(ParticleBurst, RunsForItsDurationThenHides) {
    Harness h;
    ParticleBurst* burst = nullptr;
    {
        AwakeBatch batch;
        GameObject* o = h.scene().CreateObject("Burst");
        burst = o->AddComponent<ParticleBurst>();
        burst->count = 100;  // more than the pool holds
        burst->maxParticles = 16;
        burst->lifetimeMin = burst->lifetimeMax = 0.5f;
        burst->duration = 0.75f;
        burst->whenDone = ParticleBurst::WhenDone::Hide;
        batch.End();
    }
    h.Frames(1);
    EXPECT_EQ(burst->liveCount(), 16);
    h.Seconds(0.55);
    EXPECT_EQ(burst->liveCount(), 0) << "every particle ends at its lifetime";
    EXPECT_TRUE(burst->gameObject()->activeSelf());
    h.Seconds(0.25);
    EXPECT_FALSE(burst->gameObject()->activeSelf()) << "hidden once the duration has run";
    burst->gameObject()->SetActive(true);
    burst->gameObject()->transform()->SetPosition({2.0f, 3.0f, 0.0f});
    h.Frames(1);
    EXPECT_EQ(burst->liveCount(), 16) << "showing it plays it again";
    EXPECT_TRUE(burst->isPlaying());
}

}  // namespace
}  // namespace bw::test
