// The second chance in the real round scene, with adverts scripted by the test.
#include <gtest/gtest.h>

#include "avatar/ActivatePlayer.h"
#include "avatar/PlayerController.h"
#include "avatar/PlayerDeath.h"
#include "avatar/SecondChance.h"
#include "platform/core/GameObject.h"
#include "round/FeedReport.h"
#include "round/LevelController.h"
#include "scoring/RoundReport.h"
#include "shell/LoadScene.h"
#include "shell/ads/AdMobManager.h"
#include "shell/ads/RewardedBtn.h"
#include "support/Harness.h"
#include "support/ScriptedAdNetwork.h"

namespace bw::test {
namespace {

using Kind = ScriptedAdNetwork::Kind;

// SetUp installs the scripted network, StartRound then loads the scene, and each test drives the
// death and the advert by hand. TearDown runs before the members are destroyed, so the harness is
// still alive while the network is removed.
class SecondChanceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The manager keeps static state, so it is cleared before and after each test; an advert
        // loaded in one must not be ready in the next.
        AdMobManager::ForgetForTests();
        network = ScriptedAdNetwork::Install();
    }
    void TearDown() override {
        AdNetwork::Install(nullptr);
        AdMobManager::ForgetForTests();
    }

    // A round scene whose rewarded advert is (or is not) ready when it starts.
    void StartRound(bool advertReady) {
        // The order matters: the service is created on the installed network, and the advert is
        // reported loaded before the scene loads, because the panel decides early in the round
        // whether it stays.
        AdMobManager::CreateService(false);
        h.Frames(1);
        if (advertReady) network->FireLoaded(Kind::Rewarded);
        h.Load(2);
        h.Frames(1);
        feed = FindObjectOfType<LevelController>();
        // Read right after loading, before the ramp has had time to raise it.
        baseSpeed = feed->CurSpeed();
    }
    PlayerController* WaitForAvatar() {
        // Gives up after 900 frames, about 15 seconds, and returns null, so callers must check the
        // result.
        for (int i = 0; i < 900 && !PlayerController::instance(); ++i)
            h.Frames(1);
        return PlayerController::instance();
    }
    // Kills the avatar and runs until its end of death has happened.
    void Die() {
        // Looks up the current avatar on each call, so it also serves for the one spawned after a
        // restart. A failed ASSERT here leaves only this helper, not the calling test.
        PlayerController* pc = WaitForAvatar();
        ASSERT_NE(pc, nullptr);
        pc->gameObject()->GetComponent<PlayerDeath>()->Die(false);
        h.Frames(3);
    }
    GameObject* Card() { return h.engine().Find("Card"); }

    Harness h;
    std::shared_ptr<ScriptedAdNetwork> network;
    LevelController* feed = nullptr;
    float baseSpeed = 0.0f;
};

TEST_F(SecondChanceTest, WithoutAReadyAdvertADeathEndsTheRound) {
    StartRound(false);
    h.Frames(1);
    EXPECT_EQ(FindObjectOfType<SecondChance>(true), nullptr) << "the panel removed itself";
    Die();
    EXPECT_STREQ(RoundReport::Last().endedBy, "death");
    EXPECT_STREQ(RoundReport::Last().secondChance, "none");
    EXPECT_EQ(LoadScene::sceneIndex(), kSceneResult);
}

TEST_F(SecondChanceTest, PanelIsHiddenUntilADeathThenFreezesTheRound) {
    StartRound(true);
    h.Frames(1);
    auto* panel = FindObjectOfType<SecondChance>(true);
    ASSERT_NE(panel, nullptr);
    for (Transform* child : panel->transform()->children())
        EXPECT_FALSE(child->gameObject()->activeSelf()) << child->gameObject()->name();
    Die();
    EXPECT_TRUE(panel->isOpen());
    EXPECT_TRUE(Card()->activeInHierarchy());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
    // The death has happened, but the round is not recorded as ended while the offer is open.
    EXPECT_EQ(RoundReport::Last().endedBy, nullptr);
    // Frozen: the feed does not move while the panel is open.
    const double t = Time::time();
    // Frames still run during this second; only scaled time stands still. It is also short enough
    // for the offer not to run out.
    h.Seconds(1.0);
    EXPECT_DOUBLE_EQ(Time::time(), t);
}

TEST_F(SecondChanceTest, SkippingEndsTheRound) {
    StartRound(true);
    Die();
    FindObjectOfType<SecondChance>()->OnBtnSkip();
    // No frame runs after the skip, so the speed, the report and the scene request are all settled
    // inside OnBtnSkip.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_STREQ(RoundReport::Last().secondChance, "skipped");
    EXPECT_STREQ(RoundReport::Last().endedBy, "death");
    EXPECT_EQ(LoadScene::sceneIndex(), kSceneResult);
}

TEST_F(SecondChanceTest, TheOfferRunsOutOnRealTime) {
    StartRound(true);
    Die();
    // The time scale is 0 here, so a countdown in scaled time would never finish. The two waits
    // place the end of the offer between about 4 and 6 seconds.
    h.Seconds(4.0);
    EXPECT_EQ(RoundReport::Last().endedBy, nullptr) << "still counting down";
    h.Seconds(2.0);
    EXPECT_STREQ(RoundReport::Last().endedBy, "death");
    EXPECT_STREQ(RoundReport::Last().secondChance, "skipped");
    EXPECT_EQ(LoadScene::sceneIndex(), kSceneResult);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(SecondChanceTest, ClosingTheVideoEarlyLeavesThePanelOpen) {
    StartRound(true);
    Die();
    h.engine().Find("WatchBtn")->GetComponent<RewardedBtn>()->OnShowVideo();
    network->FireOpening();
    h.Frames(1);
    // Closed without FireEarned, which is the one network event missing compared with a full
    // viewing. A reward would arrive in the next frame, so three frames show that none is coming.
    network->FireClosed();
    h.Frames(3);
    auto* panel = FindObjectOfType<SecondChance>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isOpen());
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(SecondChanceTest, WatchingToTheEndRestartsTheRoundOnceOnly) {
    StartRound(true);
    PlayerController* pc = WaitForAvatar();
    ASSERT_NE(pc, nullptr);
    // Kept only to compare addresses later; it is not dereferenced after the death.
    GameObject* first = pc->gameObject();
    // Raised above the base so that the reset can be seen; at an unchanged speed the later check
    // would pass without one.
    feed->SetCurSpeed(baseSpeed + 0.5f);  // as if the ramp had run
    Die();
    h.engine().Find("WatchBtn")->GetComponent<RewardedBtn>()->OnShowVideo();
    network->FireOpening();
    // The network reports the reward before the closing, and the panel acts on it only in a later
    // frame.
    network->FireEarned();
    network->FireClosed();
    h.Frames(1);  // the reward is handed over in the frame after the network reported it
    h.Frames(1);
    EXPECT_EQ(FindObjectOfType<SecondChance>(true), nullptr) << "one second chance per round";
    EXPECT_STREQ(RoundReport::Last().secondChance, "taken");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(feed->CurSpeed(), baseSpeed) << "the feed restarts at the base speed";
    EXPECT_LE(feed->ContentCount(), 3) << "from its opening";

    // A new avatar once the feed holds two items; its death is final.
    PlayerController* second = WaitForAvatar();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->gameObject(), first);
    // The restarted feed follows the same spawn rule as a fresh round: no avatar before two items.
    EXPECT_GE(feed->ContentCount(), 2);
    // The panel is gone by now, so this death ends the round just as it does when no advert was
    // ready.
    Die();
    EXPECT_STREQ(RoundReport::Last().endedBy, "death");
    EXPECT_EQ(LoadScene::sceneIndex(), kSceneResult);
}

}  // namespace
}  // namespace bw::test
