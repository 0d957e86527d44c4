// Slow motion under the finger, and the achievement for a round played without it.
#include <gtest/gtest.h>

#include "achievements/Achievements.h"
#include "avatar/PauseController.h"
#include "avatar/PlayerDeath.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "outcome/SessionResult.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/RoundHud.h"
#include "support/Harness.h"

namespace bw::test {
namespace {

// The round's overlay and first-release switch, with or without a living avatar.
struct Stage {
    Harness h;
    PauseController* pause = nullptr;
    Image* shade = nullptr;
    Text* hint = nullptr;
    GameObject* avatar = nullptr;

    // The frame runs before the lookups so that the new objects have started. The controller is
    // still off at that point, so the search passes true to find it as well.
    explicit Stage(bool withAvatar) {
        BuildPauseOverlay(h.scene());
        if (withAvatar) {
            avatar = h.scene().CreateObject("Avatar");
            // A bare object with this tag is all the avatar these tests need; no PlayerController
            // is added.
            avatar->SetTag("Player");
        }
        h.Frames(1);
        pause = FindObjectOfType<PauseController>(true);
        shade = pause->gameObject()->GetComponent<Image>();
        hint = pause->gameObject()->GetComponentInChildren<Text>();
    }
    // Works without a Press before it, since the release alone is what counts.
    void Lift() {
        Input::FeedPointerUp({100.0f, 100.0f});
        h.Frames(1);  // the release switches the pause on
    }
    // Runs no frame, so the caller has to run some before the press shows any effect.
    void Press() { Input::FeedPointerDown({100.0f, 100.0f}); }
};

TEST(Pause, WaitsForTheFirstReleaseWhileTheFingerStaysDown) {
    Stage s(true);
    s.Press();
    // Had the pause been running, two seconds at one unit per second would have taken time down to
    // its floor.
    s.h.Seconds(2.0);
    EXPECT_FALSE(s.pause->isActiveAndEnabled());
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    s.Lift();
    EXPECT_TRUE(s.pause->isActiveAndEnabled());
    EXPECT_EQ(FindObjectOfType<FirstTouch>(), nullptr) << "removes itself once done";
}

TEST(Pause, TimeFollowsTheFingerAtOneAndTwoUnitsPerSecond) {
    Stage s(true);
    s.Lift();
    // Read after Lift has run its frame, so the half second below is measured from here and not
    // from an assumed 1.0.
    const float start = s.pause->time();
    s.h.Seconds(0.5);
    const float up = start - 0.5f;
    EXPECT_NEAR(s.pause->time(), up, 1e-3f);
    EXPECT_NEAR(Time::timeScale(), up, 1e-3f);
    // With time near 0.5 the shade stands at about 0.25 and the hint at about 0.5: the shade gets
    // half the missing speed, the hint all of it.
    EXPECT_NEAR(s.shade->color.a, (1.0f - up) * 0.5f, 1e-3f);
    EXPECT_NEAR(s.hint->color.a, 1.0f - up, 1e-3f);
    // One physics step per frame in slow motion.
    EXPECT_NEAR(Time::fixedDeltaTime(), Time::kHeadlessFrame * up, 1e-5f);

    // Two more seconds would lead to about -1.5, so the value has to stop at the floor. The
    // shade's 0.475 is (1 - 0.05) * 0.5, which puts that floor at 0.05.
    s.h.Seconds(2.0);
    EXPECT_FLOAT_EQ(s.pause->time(), PauseController::kMinTime) << "never below the crawl";
    EXPECT_NEAR(s.shade->color.a, 0.475f, 1e-4f);

    s.Press();
    // A quarter second at two units per second adds 0.5, from 0.05 to 0.55. The next half second
    // would reach 1.55 and is cut off at 1.
    s.h.Seconds(0.25);
    EXPECT_NEAR(s.pause->time(), PauseController::kMinTime + 0.5f, 1e-3f);
    s.h.Seconds(0.5);
    EXPECT_FLOAT_EQ(s.pause->time(), 1.0f);
    EXPECT_FLOAT_EQ(s.shade->color.a, 0.0f);
}

TEST(Pause, WithNoLivingAvatarTimeReturnsToNormal) {
    {
        // The inner block ends this stage before the next is built, so two harnesses never exist
        // together.
        Stage s(false);  // the finger lifted before the avatar exists
        s.Lift();
        s.h.Seconds(1.0);
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    }

    Stage t(true);
    t.Lift();
    t.h.Seconds(0.6);
    // Makes sure there is slow motion to recover from; otherwise the last check would prove
    // nothing.
    ASSERT_LT(Time::timeScale(), 0.5f);
    Destroy(t.avatar);
    t.h.Seconds(0.3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "0.4 rises by 2 per second";
}

TEST(Pause, SwitchedOffItRestoresFullSpeedAtOnce) {
    Stage s(true);
    s.Lift();
    s.h.Seconds(0.8);
    s.pause->SetIsPause(false);
    // Checked with no frame in between, so the call itself must restore the speed; a rise from
    // about 0.2 would need some 0.4 seconds.
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(s.shade->color.a, 0.0f);
    s.h.Seconds(0.5);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "off: the finger no longer matters";
}

TEST(Pause, RoundWithoutLiftingTheFingerGrowsTheAchievementUnlessLost) {
    struct Case {
        bool lifted;
        bool playerAhead;
        bool died;
        int grows;
    } cases[] = {
        {false, true, false, 1},
        {false, false, false, 0},  // the verdict is a loss (a tie or behind)
        {false, true, true, 0},    // a death loses
        {true, true, false, 0},
    };
    for (const Case& c : cases) {
        // Counts and result are static and would carry over from one case to the next.
        Achievements::ResetCountsForTests();
        SessionResult::ResetResult();
        auto player = std::make_shared<PersonSO>();
        auto opponent = std::make_shared<PersonSO>();
        // The third value makes the difference: 10 against 5 is ahead, 5 against 5 a tie, though
        // the first values stay 10 and 5.
        player->score = Score(10, 0, c.playerAhead ? 10 : 5);
        opponent->score = Score(5, 0, 5);
        {
            Stage s(true);
            StateGame::SetPlayer(player, nullptr);
            StateGame::SetOpponent(opponent, nullptr);
            if (c.lifted) {
                s.Lift();
                s.h.Seconds(0.2);
            }
            if (c.died) {
                auto* death = s.avatar->AddComponent<PlayerDeath>("");
                s.h.Frames(1);
                death->Die(false);
            }
            s.h.Frames(1);
        }  // the scene closes with the harness
        EXPECT_EQ(Achievements::GrowCount(EAchievement::Pause), c.grows)
            << c.lifted << c.playerAhead << c.died;
        // After a lift the scale was below 1 when the scene closed, so closing must also put it
        // back.
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    }
}

}  // namespace
}  // namespace bw::test
