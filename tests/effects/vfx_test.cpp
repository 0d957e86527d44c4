// The like and dislike effects: their pools, the jump to the side's counter, and a long round
// that never grows a pool.
#include <gtest/gtest.h>

#include <memory>

#include "avatar/AutoplayBot.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "effects/VFXController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"

namespace bw::test {
namespace {

constexpr Vec3 kPlayerCounter{-3.0f, 8.0f, 0.0f};
constexpr Vec3 kOpponentCounter{3.0f, 8.0f, 0.0f};

// A bare scene with the controller, world targets for both sides, and Pat as the player.
class VFXTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StateGame::player();  // loads the catalogue; the player below replaces its pick
        auto pat = std::make_shared<PersonSO>();
        pat->name = "Pat";
        StateGame::SetPlayer(pat, nullptr);
        GameObject* object = h.scene().CreateObject("VFXController");
        vfx = object->AddComponent<VFXController>();
        vfx->_playerWorld = kPlayerCounter;
        vfx->_opponentWorld = kOpponentCounter;
        h.Frames(1);  // Start fills the pools
        like = vfx->pool("Like");
        ASSERT_NE(like, nullptr);
    }
    // The effect in flight that was handed out last.
    VFXEffect* Flying() {
        VFXEffect* found = nullptr;
        for (Transform* child : vfx->transform()->children())
            if (auto* fx = child->gameObject()->GetComponent<VFXEffect>())
                if (fx->isPlaying()) found = fx;
        return found;
    }
    Harness h;
    VFXController* vfx = nullptr;
    VFXPull* like = nullptr;
};

TEST_F(VFXTest, PoolsAreFilledWhenTheRoundStarts) {
    for (const char* kind : {"Like", "Dislike"}) {
        VFXPull* p = vfx->pool(kind);
        ASSERT_NE(p, nullptr) << kind;
        EXPECT_EQ(p->created(), VFXController::kPrefill) << kind;
        EXPECT_EQ(p->idle(), VFXController::kPrefill) << kind;
    }
}

TEST_F(VFXTest, EffectJumpsToItsCounterShrinksAndReturnsToThePool) {
    vfx->PlayEffectOnes("Like", "Ann", {1.0f, -2.0f});
    VFXEffect* fx = Flying();
    ASSERT_NE(fx, nullptr);
    EXPECT_EQ(like->idle(), VFXController::kPrefill - 1);
    const Vec3 scale = fx->transform()->localScale();

    // Halfway: halfway along, lifted by the jump, half its size.
    h.Seconds(VFXEffect::kDuration * 0.5);
    const Vec3 mid = fx->transform()->position();
    EXPECT_NEAR(mid.x, 2.0f, 0.1f);
    EXPECT_GT(mid.y, (-2.0f + kOpponentCounter.y) * 0.5f + 1.5f);
    EXPECT_NEAR(fx->transform()->localScale().x, scale.x * 0.5f, 0.05f);

    h.Seconds(VFXEffect::kDuration * 0.5 + 0.05);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_FALSE(fx->gameObject()->activeSelf());
    const Vec3 end = fx->transform()->position();
    EXPECT_NEAR(end.x, kOpponentCounter.x, 1e-3f);
    EXPECT_NEAR(end.y, kOpponentCounter.y, 1e-3f);
    EXPECT_EQ(fx->transform()->localScale().x, scale.x);  // ready for the next flight
    EXPECT_EQ(like->idle(), VFXController::kPrefill);
    EXPECT_EQ(like->created(), VFXController::kPrefill);
}

TEST_F(VFXTest, EachSideEndsAtItsOwnCounter) {
    struct Case {
        const char* person;
        Vec3 end;
    };
    for (const Case& c : {Case{"Pat", kPlayerCounter}, Case{"Ann", kOpponentCounter}}) {
        vfx->PlayEffectOnes("Dislike", c.person, {0.5f, 0.5f});
        VFXEffect* fx = Flying();
        ASSERT_NE(fx, nullptr) << c.person;
        h.Seconds(VFXEffect::kDuration + 0.05);
        EXPECT_NEAR(fx->transform()->position().x, c.end.x, 1e-3f) << c.person;
        EXPECT_NEAR(fx->transform()->position().y, c.end.y, 1e-3f) << c.person;
    }
}

TEST_F(VFXTest, NothingPlaysWithoutANameFromTheOriginOrForAnUnknownKind) {
    LogCapture log;
    vfx->PlayEffectOnes("Like", "", {1.0f, 1.0f});
    vfx->PlayEffectOnes("Like", "Ann", {0.0f, 0.0f});
    EXPECT_FALSE(log.Contains("No this effect"));
    vfx->PlayEffectOnes("Sparkle", "Ann", {1.0f, 1.0f});
    EXPECT_TRUE(log.Contains("No this effect"));
    EXPECT_EQ(vfx->GetFX("Sparkle"), nullptr);
    EXPECT_EQ(like->handedOut(), 0);
    EXPECT_EQ(like->idle(), VFXController::kPrefill);
}

TEST_F(VFXTest, AnExhaustedPoolGrowsWithAWarningAndKeepsEveryEffect) {
    LogCapture log;
    for (int i = 0; i < VFXController::kPrefill; ++i)
        vfx->PlayEffectOnes("Like", "Ann", {1.0f, 1.0f});
    EXPECT_FALSE(log.Contains("in flight"));
    EXPECT_EQ(like->idle(), 0);
    // One more in the same frame than the pool holds.
    vfx->PlayEffectOnes("Like", "Ann", {1.0f, 1.0f});
    EXPECT_TRUE(log.Contains("in flight"));
    EXPECT_EQ(like->created(), VFXController::kPrefill + 1);
    h.Seconds(VFXEffect::kDuration + 0.05);
    EXPECT_EQ(like->idle(), VFXController::kPrefill + 1);
    // From then on the pool is large enough again.
    for (int i = 0; i <= VFXController::kPrefill; ++i)
        vfx->PlayEffectOnes("Like", "Ann", {1.0f, 1.0f});
    EXPECT_EQ(like->created(), VFXController::kPrefill + 1);
}

// A round played by the bot with the guest streaming: effects fly all along and the pools
// never grow.
TEST(VFXRound, PoolsKeepTheirSizeOverALongRound) {
    Harness h;
    h.Load(kSceneRound);
    Power& power = StateGame::opponent()->personData->power;
    power.scoreTarget = 1'000'000;
    power.additionsLikesInMinute = 12;
    power.additionsDislikesInMinute = 6;
    AutoplayBot bot(1.0f, 1);
    LogCapture log;
    for (int i = 0; i < 60 * 180; ++i) {
        bot.Tick(Time::kHeadlessFrame);
        h.Frames(1);
    }
    VFXController* vfx = VFXController::instance();
    ASSERT_NE(vfx, nullptr);
    for (const char* kind : {"Like", "Dislike"}) {
        VFXPull* p = vfx->pool(kind);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->created(), VFXController::kPrefill) << kind;
    }
    EXPECT_GT(vfx->pool("Like")->handedOut(), 10);
    EXPECT_GT(vfx->pool("Dislike")->handedOut(), 0);
    EXPECT_FALSE(log.Contains("in flight"));
}

}  // namespace
}  // namespace bw::test
