/*
 * Runs the tutorial round in the headless engine and checks its feed, the order of its duels and
 * its lesson steps. The fixture's Open sets which opponents are beaten and which lessons are done,
 * then loads the scene and finds its controllers. From there tests advance frames, or raise the
 * game's own events to end a duel or add likes without playing for them. Lesson tests register a
 * small template first and instantiate it into the open round. Game time and unscaled time differ
 * here, since a playing step can freeze the duel.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "avatar/PlayerController.h"
#include "characters/LeaguesData.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "outcome/TransitionChangeOpponent.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "round/AContent.h"
#include "scenes/Scenes.h"
#include "scoring/BossShower.h"
#include "shell/LoadScene.h"
#include "support/Harness.h"
#include "tutorial/TutorialGamePlay.h"
#include "tutorial/TutorialRound.h"
#include "tutorial/TutorialRule.h"

namespace bw {
namespace {

std::vector<std::shared_ptr<PersonSOTutorial>> Opponents() {
    return TutorialOpponentController::LeagueOpponents();
}

// Loads the rule on first use and keeps it on the person, so later calls reach the same rule and
// its running lesson.
std::shared_ptr<TutorialRule> RuleOf(const std::shared_ptr<PersonSOTutorial>& p) {
    if (!p->_tutorialRule) p->_tutorialRule = TutorialRule::Load(p->tutorialRuleName);
    return p->_tutorialRule;
}

// Shared ground for the round tests. The harness member is built before SetUp runs, so the engine
// already exists there; feed and opponents stay null until Open has loaded the scene.
class TutorialRoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Camera::SetViewportSize(540, 960);
        // The report is static and would otherwise carry duels over from an earlier test in the
        // process.
        TutorialReport::Last() = {};
    }

    // The tutorial round with the first `defeated` opponents beaten; lessons done unless
    // `lessons`.
    void Open(int defeated, bool lessons) {
        // The flags must be set before the scene loads, because the round opens on the first
        // opponent not yet beaten: with defeated at 2 they read true, true, false and the index is
        // 2.
        const auto all = Opponents();
        ASSERT_EQ(all.size(), 3u);
        for (size_t i = 0; i < all.size(); ++i) {
            all[i]->defeated = static_cast<int>(i) < defeated;
            RuleOf(all[i])->SetIsCompleted(!lessons);
        }
        h.Load(kSceneTutorialRound);
        feed = FindObjectOfType<TutorialLevelController>();
        opponents = FindObjectOfType<TutorialOpponentController>();
        ASSERT_NE(feed, nullptr);
        ASSERT_NE(opponents, nullptr);
        h.Frames(1);  // every part of the scene has had its first frame
    }
    // "L"/"R" and "G"/"B" of each live item, oldest first.
    std::vector<std::string> Script() const {
        std::vector<std::string> out;
        for (size_t i = 0; i < feed->liveItems().Count(); ++i) {
            const AContent* c = feed->liveItems()[i].Get();
            out.push_back(std::string(c->direction() == EDirection::Left ? "L" : "R") +
                          (c->sent() == ESent::Good ? "G" : "B"));
        }
        return out;
    }
    // Ends the duel without playing it. The outcome is stored first, so that handlers of the event
    // read this duel's result and not the last one's.
    void EndDuel(bool win) {
        TutorialDuel::IsWin = win;
        TutorialDuel::OnStopTutorial.Invoke();
    }

    // A fixed seed, so the random parts of the round repeat from run to run.
    test::Harness h{7};
    // Both belong to the loaded scene, not to the fixture, and must not be used once another scene
    // replaces it.
    TutorialLevelController* feed = nullptr;
    TutorialOpponentController* opponents = nullptr;
};

// One opponent and the items expected in his feed, written as Script writes them; the length of
// the list also decides how long the test waits.
struct ScriptCase {
    int defeated;  // the opponent's index
    std::vector<std::string> items;
};

class FeedScript : public TutorialRoundTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(FeedScript, SidesAlternateFromThePlayersAndSentimentsFollowTheOpponentsScript) {
    const ScriptCase c = GetParam();
    Open(c.defeated, false);
    // Nobody steers here: without an avatar no fall ends the duel early.
    FindObjectOfType<TutorialActivatePlayer>()->_countContentForActivate = 1000;
    EXPECT_EQ(opponents->IndexOpponent, c.defeated);
    // The time limit ends the wait if the feed stalls; the size check below then reports how far
    // it came.
    while (feed->ContentCount() < static_cast<int>(c.items.size()) && Time::time() < 60.0)
        h.Frames(1);
    std::vector<std::string> got = Script();
    ASSERT_GE(got.size(), c.items.size()) << "after " << Time::time() << " s";
    // More items than the script names may be live by now, so only its length is compared.
    got.resize(c.items.size());
    EXPECT_EQ(got, c.items);
    for (size_t i = 0; i < feed->liveItems().Count(); ++i)
        EXPECT_EQ(feed->liveItems()[i]->style(), EStyleContent::Start);
}

// In the second case, for example, the left items at places 0, 2 and 4 are all Good, while the
// right ones at 1, 3 and 5 go Good, Bad, Good.
INSTANTIATE_TEST_SUITE_P(
    Opponents, FeedScript,
    ::testing::Values(ScriptCase{0, {"LG", "RB", "LG", "RB", "LG", "RB"}},
                      ScriptCase{1, {"LG", "RG", "LG", "RB", "LG", "RG"}},
                      // The player's two messages posted while fewer than 3 items stand are Bad.
                      ScriptCase{2, {"LB", "RG", "LB", "RB", "LG", "RG", "LB"}}));

// Covers the pause between EndDuel, which must empty the feed at once, and OnRestart, which must
// fill it again for the next opponent.
TEST_F(TutorialRoundTest, TheFeedStopsBetweenDuelsAndStartsAgainFromThePlayersSide) {
    Open(0, false);
    h.Seconds(4.0);
    ASSERT_GT(feed->ContentCount(), 1);
    EndDuel(true);
    EXPECT_EQ(feed->ContentCount(), 0);
    EXPECT_TRUE(feed->ContentsPlayer.empty());
    EXPECT_TRUE(feed->ContentsOpponent.empty());
    // Taken after the stop. The later comparison is exact because a container that stands still
    // keeps the very same value.
    const float y = feed->transform()->position().y;
    h.Seconds(3.0);
    EXPECT_EQ(feed->transform()->position().y, y) << "the container stands still";
    EXPECT_EQ(feed->ContentCount(), 0);
    EXPECT_EQ(FindObjectOfType<TutorialActivatePlayer>()->player(), nullptr);

    FindObjectOfType<TransitionChangeOpponent>()->OnRestart();
    EXPECT_EQ(opponents->IndexOpponent, 1);
    h.Seconds(3.0);
    // Two items are needed to tell the scripts apart: both opponents begin with LG, but the first
    // goes on with RB and the second with RG.
    ASSERT_GE(feed->ContentCount(), 2);
    EXPECT_EQ(Script()[0], "LG");
    EXPECT_EQ(Script()[1], "RG") << "the second opponent's script";
}

TEST_F(TutorialRoundTest, ALostDuelClearsItsLessonAndRepeatsTheSameOpponent) {
    Open(0, true);
    const auto bea = Opponents()[0];
    const auto rule = RuleOf(bea);
    ASSERT_NE(rule->lesson(), nullptr) << "the first opponent's lesson runs";
    // Without this the rule would be incomplete anyway, and the check after the loss would prove
    // nothing.
    rule->SetIsCompleted(true);  // as if its steps had all been played
    EndDuel(false);
    EXPECT_FALSE(rule->IsCompleted());
    EXPECT_FALSE(bea->defeated);
    auto* panel = FindObjectOfType<TransitionChangeOpponent>();
    ASSERT_TRUE(panel->IsOpen());
    // The lesson is looked for a frame after the loss, which gives its removal time to happen.
    h.Frames(1);
    EXPECT_EQ(rule->lesson(), nullptr) << "the abandoned lesson is gone";

    panel->OnRestart();
    EXPECT_EQ(opponents->IndexOpponent, 0);
    EXPECT_EQ(opponents->opponent(), bea);
    EXPECT_NE(rule->lesson(), nullptr) << "the lesson runs again from the start";
    // The restarted duel has not ended, so only the lost one is in the report.
    ASSERT_EQ(TutorialReport::Last().duels.size(), 1u);
    EXPECT_EQ(TutorialReport::Last().duels[0].outcome, "lose");
}

// Three opponents make two restarts, to index 1 and then 2. IsLast must be false before each of
// those wins and true before the third, which leads to the result scene and not to the panel.
TEST_F(TutorialRoundTest, WinsWalkTheOpponentsAndTheLastWinOpensTheResult) {
    Open(0, false);
    auto* panel = FindObjectOfType<TransitionChangeOpponent>();
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(TutorialDuel::IsLast);
        EndDuel(true);
        EXPECT_TRUE(Opponents()[static_cast<size_t>(i)]->defeated);
        panel->OnRestart();
        EXPECT_EQ(opponents->IndexOpponent, i + 1);
        EXPECT_EQ(StateGame::opponent()->personData, Opponents()[static_cast<size_t>(i + 1)]);
    }
    EXPECT_TRUE(TutorialDuel::IsLast);
    EndDuel(true);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(LoadScene::sceneIndex(), kSceneResult);
    // The requested scene index changes at once, but the active scene follows later, so the test
    // lets time pass before checking it.
    h.Seconds(3.0);
    EXPECT_EQ(h.scene().buildIndex(), kSceneResult);
}

TEST_F(TutorialRoundTest, TheTargetIsTheOpponentsOwnAndReachingItEndsTheDuelOnce) {
    Open(0, false);
    int stops = 0;
    TutorialDuel::OnStopTutorial.Subscribe([&] { ++stops; });
    h.Frames(2);
    const auto bea = Opponents()[0];
    auto player = StateGame::player()->personData;
    // The score is put right on the opponent's target, so the next frame has to find it reached.
    player->score = Score(bea->power.scoreTarget, 0, bea->power.scoreTarget);
    h.Frames(1);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(TutorialDuel::IsWin);
    // The score still stands at the target in these frames, so a check that forgot the duel was
    // over would raise the stop again.
    h.Frames(5);
    EXPECT_EQ(stops, 1) << "a finished duel does not end again";
}

// A lesson of one plain gameplay step, for the step's own rules.
GameObject* OneStepLesson(Scene& scene, Transform* parent, int playTime) {
    // The step waits for two items in the feed rather than for a trigger, sets the time scale to 0
    // while it plays, and stops after playTime seconds.
    GameObject* root = scene.CreateObject("OneStep", parent);
    root->AddComponent<TutorialStepsGamePlay>();
    GameObject* o = scene.CreateObject("Step", root->transform());
    auto* step = o->AddComponent<TutorialStepGamePlay>();
    step->_useTrigger = false;
    step->_countMessagesToPlay = 2;
    step->_timeScale = 0.0f;
    step->_playTime = playTime;
    scene.CreateObject("Content", o->transform());
    return root;
}

// Follows one step from waiting to stopped, by counting its events. The template has to be
// registered before Instantiate can find it by name.
TEST_F(TutorialRoundTest, APlainStepPlaysOnceWhenTheFeedHoldsItsItemsAndStopsOnRealTime) {
    Templates::Register("TestOneStep",
                        [](Scene& s, Transform* p) { return OneStepLesson(s, p, 3); });
    Open(0, false);
    GameObject* lesson = Instantiate("TestOneStep");
    auto* step = lesson->GetComponentInChildren<TutorialStepGamePlay>(true);
    int plays = 0, stops = 0;
    step->OnPlay.Subscribe([&] { ++plays; });
    // Counted, not read off the step: a finished lesson removes itself with its steps.
    step->OnStop.Subscribe([&] { ++stops; });
    // Checks on each frame below two items that the step has not played; the limit ends the wait
    // if the feed stalls.
    while (feed->ContentCount() < 2 && Time::time() < 30.0) {
        EXPECT_EQ(plays, 0);
        h.Frames(1);
    }
    // The second item may have arrived after the step's own turn in that frame, so it gets one
    // more.
    h.Frames(1);
    EXPECT_EQ(plays, 1);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the step freezes the duel";
    // Seconds counts unscaled time, so it advances although the game is frozen. The two waits
    // stand on either side of the 3 s: at about 2.9 the step still plays, at about 3.1 it has
    // stopped.
    h.Seconds(2.9);
    EXPECT_EQ(plays, 1) << "not again on later frames";
    EXPECT_EQ(stops, 0);
    h.Seconds(0.2);
    EXPECT_EQ(stops, 1) << "3 s of real time, although the game is frozen";
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// A lesson with a single ordinary step, tied to the Like kind of addition, so a Dislike can serve
// as the counterexample.
GameObject* GuestLesson(Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateObject("GuestLesson", parent);
    root->AddComponent<TutorialStepsBossShower>()->_typeAddLike = BossShower::ETypeAddLike::Like;
    GameObject* o = scene.CreateObject("Step", root->transform());
    o->AddComponent<TutorialStep>();
    scene.CreateObject("Content", o->transform());
    return root;
}

TEST_F(TutorialRoundTest, AGuestLessonBeginsWithTheStreamsFirstAdditionOfItsKind) {
    Templates::Register("TestGuestLesson", GuestLesson);
    Open(1, false);  // the second rival brings a guest
    h.Frames(1);
    auto* shower = FindObjectOfType<BossShower>();
    ASSERT_NE(shower, nullptr);
    GameObject* lesson = Instantiate("TestGuestLesson");
    auto* step = lesson->GetComponentInChildren<TutorialStep>(true);
    h.Frames(2);
    EXPECT_FALSE(step->gameObject()->activeSelf()) << "no step before the stream adds";
    // The event is raised by hand and its handlers run inside the call, so the result can be
    // checked without another frame.
    shower->OnAdd.Invoke(BossShower::ETypeAddLike::Dislike);
    EXPECT_FALSE(step->gameObject()->activeSelf()) << "a dislike is not this lesson's kind";
    shower->OnAdd.Invoke(BossShower::ETypeAddLike::Like);
    EXPECT_TRUE(step->gameObject()->activeSelf());
    // A second like once the step is showing must neither queue anything nor end the step.
    shower->OnAdd.Invoke(BossShower::ETypeAddLike::Like);
    EXPECT_EQ(lesson->GetComponent<TutorialStepsBossShower>()->queued(), 0u);
    EXPECT_FALSE(step->stopped()) << "a later like does not move the lesson on";
}

TEST_F(TutorialRoundTest, AGuestLessonWithoutAGuestRemovesItself) {
    Templates::Register("TestGuestLesson", GuestLesson);
    Open(0, false);  // the first rival has no guest
    h.Frames(2);
    // Confirms the premise first, so that the lesson's removal can be put down to the missing
    // guest.
    ASSERT_EQ(FindObjectOfType<BossShower>(), nullptr);
    // The Ref reads as null once the object is destroyed, where a plain pointer would be left
    // dangling.
    Ref<GameObject> lesson(Instantiate("TestGuestLesson"));
    h.Frames(2);
    EXPECT_EQ(lesson.Get(), nullptr);
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// A step set off by the avatar entering its box. No messages are required, so the size of the feed
// does not hold it back, and it is told to bring the avatar to x = -2.5.
GameObject* ZoneLesson(Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateObject("ZoneLesson", parent);
    root->AddComponent<TutorialStepsGamePlay>();
    GameObject* o = scene.CreateObject("Zone", root->transform());
    // The whole view: the avatar is inside as soon as it appears.
    o->AddComponent<BoxCollider2D>(Vec2{12.0f, 20.0f})->SetTrigger(true);
    auto* step = o->AddComponent<TutorialStepGamePlay>();
    step->_countMessagesToPlay = 0;
    step->_isAssignPosition = true;
    step->_assignX = -2.5f;
    scene.CreateObject("Content", o->transform());
    return root;
}

// Checks that what the step takes while it plays, the steering and the running clock, is given
// back by Stop.
TEST_F(TutorialRoundTest, AZoneStepTakesTheSteeringMovesTheAvatarAndGivesItBackWhenItStops) {
    Templates::Register("TestZoneLesson", ZoneLesson);
    Open(0, false);
    GameObject* lesson = Instantiate("TestZoneLesson");
    auto* step = lesson->GetComponentInChildren<TutorialStepGamePlay>(true);
    // Waits for the avatar to appear and touch the zone. The limit is on unscaled time, which runs
    // on even when the duel is frozen.
    while (!step->played() && Time::unscaledTime() < 20.0)
        h.Frames(1);
    ASSERT_TRUE(step->played()) << "the avatar entered the zone";
    EXPECT_TRUE(step->isPlayerInTrigger());
    PlayerController* avatar = PlayerController::instance();
    ASSERT_NE(avatar, nullptr);
    EXPECT_FALSE(avatar->IsMove()) << "no steering while the hint shows";
    EXPECT_EQ(Time::timeScale(), 0.0f);
    h.Seconds(1.0);  // the move runs on unscaled time, while the duel is frozen
    EXPECT_NEAR(avatar->transform()->position().x, -2.5f, 0.01f);
    // Stopped by hand, since this lesson sets no play time of its own; steering and time scale
    // must be back as soon as the call returns.
    step->Stop();
    EXPECT_TRUE(avatar->IsMove());
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

}  // namespace
}  // namespace bw
