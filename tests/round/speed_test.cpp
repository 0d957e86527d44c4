/*
 * Checks the feed's speed over time: a ramp that adds a step each period, short boosts on top of
 * it, and the badge that shows a boost. Build sets up a scene whose league carries the settings
 * under test, and SpeedAt then moves the clock to a given second and reads the speed. Those times
 * are absolute, so within a test they have to increase.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "avatar/SecondChance.h"
#include "characters/LeagueSO.h"
#include "characters/OpponentController.h"
#include "characters/StateGame.h"
#include "platform/anim/Animator.h"
#include "platform/render/Camera.h"
#include "round/CoreSystem.h"
#include "round/LevelController.h"
#include "round/SpeedUp.h"
#include "scenes/Scenes.h"
#include "support/Harness.h"

namespace bw {
namespace {

// A feed at base speed 1 against an opponent whose league carries the given speed settings.
class SpeedTest : public ::testing::Test {
  protected:
    // Called once at the start of each test, before any frame runs. A test that passes {} for one
    // of the two settings leaves that part out, so the other can be watched alone.
    void Build(SpeedIncreaseData ramp, SpeedUpData boost) {
        RegisterRoundTemplates();
        StateGame::player();  // the first use loads the catalogue; the pair below replaces its pick
        auto league = std::make_shared<LeagueSO>();
        league->name = "Test League";
        league->speedIncreaseData = ramp;
        league->speedUpData = boost;
        auto opponent = std::make_shared<PersonSO>();
        opponent->name = "Tester";
        league->persons.push_back(opponent);
        auto player = std::make_shared<PersonSO>();
        player->name = "Player";
        // Both sides share the one league, so the settings hold whichever person's league is read.
        StateGame::SetPlayer(player, league);
        StateGame::SetOpponent(opponent, league);
        auto data = std::make_shared<GameDataSO>();
        data->gameSetup.speed = 1.0f;
        data->stickerSetup.stickersAsset = std::make_shared<StickersDataSO>();
        AwakeBatch batch;
        h.scene().CreateObject("Main Camera")->AddComponent<Camera>();
        h.scene().CreateObject("core")->AddComponent<CoreSystem>(data);
        h.scene().CreateObject("opponents")->AddComponent<OpponentController>();
        feed = h.scene().CreateObject("Feed")->AddComponent<LevelController>();
        GameObject* boostObject = h.scene().CreateObject("SpeedUp");
        boostObject->AddComponent<SpeedUp>();
        boostRef = boostObject;
        batch.End();
    }
    // Runs only the time still missing: SpeedAt(10.1) after SpeedAt(9.9) plays 0.2 s.
    float SpeedAt(double seconds) {
        h.Seconds(seconds - Time::unscaledTime());
        return feed->CurSpeed();
    }

    test::Harness h{3};
    LevelController* feed = nullptr;
    // A Ref rather than a plain pointer, because the object may be destroyed during the first
    // frame; the Ref then tests false instead of dangling.
    Ref<GameObject> boostRef;
};

TEST_F(SpeedTest, TheRampAddsEachPeriodUpToTheMaximum) {
    // The ramp's values are the increase, the period in seconds and the maximum. Four steps reach
    // 1 + 4 * 0.25 = 2.0 at 40 s; without the maximum, eight steps would give 3.0 at 80 s.
    Build({0.25f, 10.0f, 2.0f}, {});
    h.Frames(1);
    EXPECT_FLOAT_EQ(SpeedAt(9.9), 1.0f);
    EXPECT_FLOAT_EQ(SpeedAt(10.1), 1.25f);
    EXPECT_FLOAT_EQ(SpeedAt(20.1), 1.5f);
    EXPECT_FLOAT_EQ(SpeedAt(40.1), 2.0f);
    EXPECT_FLOAT_EQ(SpeedAt(80.0), 2.0f) << "and stays there";
    EXPECT_FALSE(feed->IsSpeedIncrease);
}

TEST_F(SpeedTest, NoRampWithoutAPeriodOrAnIncrease) {
    Build({0.25f, 0.0f, 2.0f}, {});
    h.Frames(1);
    EXPECT_FLOAT_EQ(SpeedAt(60.0), 1.0f) << "period 0";
    feed->IsSpeedIncrease = false;
    feed->Restart();  // a fresh ramp with increase 0 adds nothing either
    // Set before the second Restart so that the new ramp begins with it. The period is now valid,
    // so only the zero increase can keep the speed at 1.
    StateGame::opponent()->league->speedIncreaseData = {0.0f, 10.0f, 2.0f};
    feed->Restart();
    EXPECT_FLOAT_EQ(SpeedAt(120.0), 1.0f) << "increase 0";
}

TEST_F(SpeedTest, ABoostClimbsHoldsAndFallsWhileTheRampWaits) {
    // The boost waits 5 s and holds for 2 s. It climbs by 0.1 every 0.1 s until it has added at
    // least 0.25, so it passes 1.25 and stops at 1.3. The ramp's first step, at 10 s, comes after
    // the boost has ended.
    Build({0.25f, 10.0f, 3.0f}, {5.0f, 2.0f, 0.25f});
    ASSERT_TRUE(boostRef);
    h.Frames(1);
    EXPECT_FLOAT_EQ(SpeedAt(4.99), 1.0f);
    EXPECT_NEAR(SpeedAt(5.05), 1.1f, 1e-4f);
    EXPECT_NEAR(SpeedAt(5.15), 1.2f, 1e-4f);
    EXPECT_NEAR(SpeedAt(5.25), 1.3f, 1e-4f);
    EXPECT_TRUE(boostRef->GetComponent<SpeedUp>()->IsSpeedUp());
    EXPECT_NEAR(SpeedAt(7.2), 1.3f, 1e-4f) << "held for timeActionSecond";
    // Climbing took three 0.1 s steps, so the fall starts at 7.3 s.
    EXPECT_NEAR(SpeedAt(7.35), 1.2f, 1e-4f);
    EXPECT_NEAR(SpeedAt(7.45), 1.1f, 1e-4f);
    EXPECT_NEAR(SpeedAt(7.55), 1.0f, 1e-4f);
    h.Seconds(0.1);  // the last step's wait
    EXPECT_FALSE(boostRef->GetComponent<SpeedUp>()->IsSpeedUp());
    // The ramp's first period (10 s) adds again once the boost is over.
    EXPECT_NEAR(SpeedAt(10.1), 1.25f, 1e-4f);
}

TEST_F(SpeedTest, NoBoostsAndNoIndicatorWithoutAWait) {
    // A wait of 0 turns boosts off, and the object is gone after one frame.
    Build({}, {0.0f, 2.0f, 0.25f});
    h.Frames(1);
    EXPECT_FALSE(boostRef) << "the boost object, and the indicator under it, are gone";
    EXPECT_FLOAT_EQ(SpeedAt(30.0), 1.0f);
}

// The badge's "Show" follows the boost on every frame, whatever else wrote the animator's values
// in between: another writer, or the values going back to their defaults when it is re-enabled.
TEST_F(SpeedTest, TheBadgeShowsTheBoostAgainstOtherWriters) {
    Build({}, {5.0f, 2.0f, 0.25f});
    auto controller = std::make_shared<AnimatorController>("Badge");
    controller->AddBool("Show");
    controller->AddState("Any").AddBehaviour<SMBSpeedUpAnimator>();
    GameObject* badge = h.scene().CreateObject("Badge");
    auto* animator = badge->AddComponent<Animator>(controller);
    h.Frames(1);
    ASSERT_FALSE(animator->GetBool("Show"));

    struct Case {
        double at;
        bool boosting;
        const char* other;  // "set": another writer sets the opposite value; "reenable"
    };
    // The boost runs from 5 s to a little after 7.5 s, so 1.0 and the 9 s cases lie outside it and
    // the 5.5 to 5.7 cases inside.
    const Case cases[] = {
        {1.0, false, "set"}, {5.5, true, "set"},  {5.6, true, "reenable"},
        {5.7, true, "set"},  {9.0, false, "set"}, {9.1, false, "reenable"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at << " " << c.other);
        SpeedAt(c.at);
        ASSERT_EQ(boostRef->GetComponent<SpeedUp>()->IsSpeedUp(), c.boosting);
        EXPECT_EQ(animator->GetBool("Show"), c.boosting);
        if (std::string_view(c.other) == "set") {
            // Leaves the wrong value behind, which the next single frame must correct.
            animator->SetBool("Show", !c.boosting);
        } else {
            // Switched off and on without a frame between, so the check below sees the defaults
            // before the behaviour can write again.
            badge->SetActive(false);
            badge->SetActive(true);
            ASSERT_FALSE(animator->GetBool("Show")) << "the values start over";
        }
        h.Frames(1);
        EXPECT_EQ(animator->GetBool("Show"), c.boosting);
    }
}

TEST_F(SpeedTest, ASecondChanceRestoresTheBaseSpeedAndRestartsBoth) {
    // The first boost would come at 15 s, so the second chance at 12 s falls before it. The new
    // ramp then steps at 22 s and the new boost starts at 27 s, whereas the old ramp would have
    // stepped at 20 s.
    Build({0.25f, 10.0f, 3.0f}, {15.0f, 2.0f, 0.25f});
    h.Frames(1);
    EXPECT_NEAR(SpeedAt(12.0), 1.25f, 1e-4f);
    SecondChance::OnSecondChance.Invoke();
    EXPECT_FLOAT_EQ(feed->CurSpeed(), 1.0f);
    EXPECT_NEAR(SpeedAt(21.9), 1.0f, 1e-4f) << "a fresh ramp: its first step 10 s after";
    EXPECT_NEAR(SpeedAt(22.1), 1.25f, 1e-4f);
    EXPECT_NEAR(SpeedAt(26.9), 1.25f, 1e-4f) << "the next boost comes waitSecond after";
    // The boost's first 0.1 on top of the ramp's 1.25 already gives 1.35.
    EXPECT_GT(SpeedAt(27.1), 1.3f);
}

}  // namespace
}  // namespace bw
