// The likes race: which score a landing changes, the round's target, and how the scoreboard
// shows net values and ends the round.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "avatar/PlayerController.h"
#include "avatar/PlayerDeath.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "round/AContent.h"
#include "scenes/RoundHud.h"
#include "scoring/EndSession.h"
#include "scoring/RoundReport.h"
#include "scoring/ScoreController.h"
#include "scoring/ScoreGUI.h"
#include "shell/LoadScene.h"
#include "support/Harness.h"

namespace bw::test {
namespace {

// Covers the likes race at two levels: some tests build the scoreboard alone over two made-up
// persons, the others load scene 2 and play against the real round. The pair travels through
// StateGame, so it has to be set before BuildScoreboard runs. The persons are shared objects: a
// test writes a score or invokes a landing, runs frames so the controller sees the change, then
// reads the gauges, the animator or RoundReport.
std::shared_ptr<PersonSO> MakePerson(const char* name, int scoreTarget, int startLikesForRound,
                                     int startLikes, int additions = 0) {
    auto p = std::make_shared<PersonSO>();
    p->name = name;
    p->power.scoreTarget = scoreTarget;
    p->power.startLikesForRound = startLikesForRound;
    p->power.startLikes = startLikes;
    // Comes on top of startLikes: 20 with 5 additions counts as a start of 25.
    p->power.additionsStartLikes = additions;
    return p;
}

// The scoreboard alone, as the round builds it, over a chosen pair.
struct Board {
    // Declared first, so it is destroyed last, after this struct has let go of its persons.
    Harness h;
    std::shared_ptr<PersonSO> player;
    std::shared_ptr<PersonSO> opponent;
    // Not owned: it points at the component in the harness's scene and stays null if none was
    // found.
    ScoreController* controller = nullptr;

    // BuildScoreboard gets only the scene, so both persons must be in StateGame by then. The frame
    // lets the new components show their start values before a test reads them.
    Board(std::shared_ptr<PersonSO> p, std::shared_ptr<PersonSO> o)
        : player(std::move(p)), opponent(std::move(o)) {
        StateGame::SetPlayer(player, nullptr);
        StateGame::SetOpponent(opponent, nullptr);
        BuildScoreboard(h.scene());
        h.Frames(1);
        controller = FindObjectOfType<ScoreController>();
    }

    std::string Label(const char* gauge) {
        GameObject* g = h.engine().Find(gauge);
        Text* t = g ? g->GetComponentInChildren<Text>() : nullptr;
        return t ? std::string(t->text()) : "<none>";
    }
    // Fills run from 0 to 1, so -1 can only mean that the gauge or its slider is missing.
    float Fill(const char* gauge) {
        GameObject* g = h.engine().Find(gauge);
        Slider* s = g ? g->GetComponent<Slider>() : nullptr;
        return s ? s->value() : -1.0f;
    }
};

// The expected target is the larger of the opponent's scoreTarget and the player's effective start
// plus 20. A start of 15 gives max(30, 35) = 35; a start of 5 gives max(30, 25) = 30.
TEST(Scoreboard, TargetIsNeverCloserToThePlayersStartThanTheLimit) {
    struct Case {
        int scoreTarget, startLikes, additions, want;
    } cases[] = {
        {30, 25, 0, 45},                   // raised: 25 + 20
        {30, 20, 5, 45},                   // bought likes count as start likes
        {30, 15, 0, 35}, {30, 10, 0, 30},  // the gap is exactly the limit
        {30, 5, 0, 30},  {60, 12, 0, 60},
    };
    for (const Case& c : cases) {
        // The player's own scoreTarget is 0 and the opponent's startLikes is 0, so a value taken
        // from the wrong person or the wrong field shows up in the checks below.
        Board b(MakePerson("P", 0, 0, c.startLikes, c.additions),
                MakePerson("O", c.scoreTarget, 7, 0));
        ASSERT_NE(b.controller, nullptr);
        EXPECT_EQ(b.controller->ScoreTarget(), c.want) << c.scoreTarget << "/" << c.startLikes;
        GameObject* badge = b.h.engine().Find("Target");
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->GetComponentInChildren<Text>()->text(), std::to_string(c.want));
        // Start scores: the player's effective start likes, the opponent's round start.
        EXPECT_EQ(b.player->score,
                  Score(c.startLikes + c.additions, 0, c.startLikes + c.additions));
        EXPECT_EQ(b.opponent->score, Score(7, 0, 7));
    }
}

TEST(Scoreboard, ShowsChangedValuesClampedToTheTarget) {
    // The start of 10 asks for at least 30, so the opponent's 40 stands and the first fill is 10 /
    // 40 = 0.25.
    Board b(MakePerson("P", 0, 0, 10), MakePerson("O", 40, 4, 0));
    ASSERT_EQ(b.controller->ScoreTarget(), 40);
    EXPECT_EQ(b.Label("PlayerGauge"), "10");
    EXPECT_NEAR(b.Fill("PlayerGauge"), 10.0f / 40.0f, 1e-5f);
    EXPECT_EQ(b.Label("OpponentGauge"), "4");

    // Only the person's score is touched; the label follows in the next frame. 11 is still short
    // of 40, so nothing ends.
    ++b.player->score;
    b.h.Frames(1);
    EXPECT_EQ(b.Label("PlayerGauge"), "11");
    EXPECT_EQ(RoundReport::Last().endedBy, nullptr);

    // The opponent jumps far past the target: shown as the target, and the round ends.
    b.opponent->score = Score(55, 0, 55);
    b.h.Frames(1);
    EXPECT_EQ(b.Label("OpponentGauge"), "40");
    EXPECT_NEAR(b.Fill("OpponentGauge"), 1.0f, 1e-5f);
    ASSERT_NE(RoundReport::Last().endedBy, nullptr);
    EXPECT_STREQ(RoundReport::Last().endedBy, "target");
    // The scene index already names the result right after the ending frame. Waiting for the scene
    // itself to open is left to the test that ends the round repeatedly.
    EXPECT_EQ(LoadScene::sceneIndex(), kSceneResult);
}

TEST(Scoreboard, BothSidesAtTheTargetInOneFrameEndThroughThePlayersCheck) {
    Board b(MakePerson("P", 0, 0, 10), MakePerson("O", 40, 4, 0));
    // Both sides pass 40 before a single frame runs. The player's side is checked first and ends
    // the round, so the opponent's gauge keeps its start value.
    b.player->score = Score(41, 0, 41);
    b.opponent->score = Score(45, 0, 45);
    b.h.Frames(1);
    EXPECT_STREQ(RoundReport::Last().endedBy, "target");
    EXPECT_EQ(b.Label("PlayerGauge"), "40");
    EXPECT_EQ(b.Label("OpponentGauge"), "4") << "the opponent's side was not looked at";
    // The raw values stay for the verdict.
    EXPECT_EQ(b.opponent->score.diffScore, 45);
}

TEST(Scoreboard, StartValuesAtTheTargetEndNothingUntilTheyChange) {
    // The opponent starts above the target (30 = 10 + 20): shown unclamped, ends nothing.
    Board b(MakePerson("P", 0, 0, 10), MakePerson("O", 30, 33, 0));
    ASSERT_EQ(b.controller->ScoreTarget(), 30);
    // Several frames, because a check of the bare value, not of a change, would end the round in
    // one of them.
    b.h.Frames(10);
    EXPECT_EQ(b.Label("OpponentGauge"), "33");
    EXPECT_EQ(RoundReport::Last().endedBy, nullptr);
    // 33 becomes 34, the first change on this side. Only now do the clamp and the end check apply,
    // so the label drops from 33 to 30.
    ++b.opponent->score;
    b.h.Frames(1);
    EXPECT_EQ(b.Label("OpponentGauge"), "30");
    EXPECT_STREQ(RoundReport::Last().endedBy, "target");
}

// Counts how often the gauge's "Play" state is entered.
struct PlayCounter : StateMachineBehaviour {
    // Static, so the test can read it without holding the behaviour. It outlives a test and has to
    // be zeroed before counting.
    static inline int entered = 0;
    void OnStateEnter(Animator&, const AnimatorStateInfo&) override { ++entered; }
};

TEST(Scoreboard, GaugePlaysOnEveryShownChangeIncludingTheFirst) {
    // Board is not used here: its constructor already runs a frame, and the counting controller
    // must be in place before the first value is shown.
    Harness h;
    StateGame::SetPlayer(MakePerson("P", 0, 0, 10), nullptr);
    StateGame::SetOpponent(MakePerson("O", 40, 4, 0), nullptr);
    BuildScoreboard(h.scene());
    auto controller = std::make_shared<AnimatorController>("Counting");
    controller->AddTrigger("Play");
    controller->AddState("Idle");
    controller->AddState("Play").AddBehaviour<PlayCounter>();
    // Play has no transition back to Idle here, so without the self transition the later triggers
    // would not enter it again and the count would stay at 1.
    controller->AddAnyStateTransition("Play").If("Play").CanTransitionToSelf(true);
    h.engine().Find("PlayerGauge")->GetComponent<Animator>()->SetController(controller);
    PlayCounter::entered = 0;

    h.Frames(2);  // an animator's first tick only enters its default state
    EXPECT_EQ(PlayCounter::entered, 1) << "the start value is shown with the animation";
    h.Frames(3);
    EXPECT_EQ(PlayCounter::entered, 1) << "an unchanged value shows nothing";
    auto player = StateGame::player()->personData;
    // One frame per change keeps the changes apart: 1 entry for the start value plus 3 makes 4.
    for (int i = 0; i < 3; ++i) {
        ++player->score;
        h.Frames(1);
    }
    EXPECT_EQ(PlayCounter::entered, 4);
}

TEST(Scoreboard, EachLandingScoresForTheItemsPoster) {
    Harness h;
    h.Load(2);
    auto player = StateGame::player()->personData;
    auto opponent = StateGame::opponent()->personData;
    // The wait is bounded, so a player that does not appear fails the assertion below instead of
    // hanging the test.
    for (int i = 0; i < 600 && !PlayerController::instance(); ++i)
        h.Frames(1);
    ASSERT_NE(PlayerController::instance(), nullptr);

    std::vector<AContent*> items;
    for (int i = 0; i < 600 && items.size() < 4; ++i) {
        h.Frames(1);
        // Drops the pointers of the frame before. No frame runs once the loop is done, so the
        // items found last stay valid for the checks below.
        items.clear();
        h.engine().FindObjectsOfType(items);
    }
    ASSERT_GE(items.size(), 4u);
    // Indexed by [left][good]: row 1 counts the player's items, row 0 the opponent's.
    int checked[2][2] = {};
    for (AContent* item : items) {
        const bool left = item->direction() == EDirection::Left;
        PersonSO* poster = left ? player.get() : opponent.get();
        EXPECT_EQ(item->person(), poster) << "left items are the player's";
        // Keep the net value above 0 so a dislike counts.
        player->score = Score(10, 0, 10);
        opponent->score = Score(10, 0, 10);
        // Scoring happens inside the call, so the scores are compared without running a frame.
        // From 10/0/10 a Good item gives 11/0/11 and a Bad one 10/1/9.
        PlayerController::OnTouch.Invoke(item);
        const bool good = item->sent() == ESent::Good;
        const Score want = good ? Score(11, 0, 11) : Score(10, 1, 9);
        EXPECT_EQ(poster->score, want);
        EXPECT_EQ((left ? opponent : player)->score, Score(10, 0, 10)) << "the other side";
        EXPECT_TRUE(good ? poster->playLike : poster->playDislike);
        ++checked[left][good];
    }
    // A Bad item against a net of 0 changes nothing but still makes the portrait react.
    for (AContent* item : items) {
        if (item->sent() != ESent::Bad) continue;
        item->person()->score = Score(5, 5, 0);
        // The loop above may have left the flag set; clearing it proves that this landing raised
        // it.
        item->person()->playDislike = false;
        PlayerController::OnTouch.Invoke(item);
        EXPECT_EQ(item->person()->score, Score(5, 5, 0));
        EXPECT_TRUE(item->person()->playDislike);
        break;
    }
    EXPECT_GT(checked[1][0] + checked[1][1], 0) << "saw a player item";
    EXPECT_GT(checked[0][0] + checked[0][1], 0) << "saw an opponent item";
}

TEST(Scoreboard, PortraitsReactToLandedLikesAndDislikes) {
    Harness h;
    h.Load(2);
    h.Frames(2);
    GameObject* portrait = h.engine().Find("PlayerPortrait");
    ASSERT_NE(portrait, nullptr);
    auto* animator = portrait->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    auto player = StateGame::player()->personData;
    EXPECT_TRUE(animator->IsInState("Idle"));

    // Goes straight to the person: the portrait reacts to the flag that AddScore raises, so no
    // landing is needed.
    player->AddScore(ESent::Good);
    h.Frames(2);
    EXPECT_TRUE(animator->IsInState("Joy"));
    EXPECT_FALSE(player->playLike) << "the flag is taken once";
    // Long enough for Joy to run out, so that Anger below starts from Idle.
    h.Seconds(1.2);
    EXPECT_TRUE(animator->IsInState("Idle"));

    player->AddScore(ESent::Bad);
    h.Frames(2);
    EXPECT_TRUE(animator->IsInState("Anger"));
}

// A side held past the target is reported again on every frame, and a death can follow in
// the frames the transition runs: the round still ends once, and the result opens once.
TEST(Scoreboard, TheRoundEndsOnceHoweverOftenItIsAskedTo) {
    Harness h;
    h.Load(2);
    h.Frames(2);
    LogCapture log;
    // The score is never lowered again, so the target condition holds in each frame that follows.
    StateGame::opponent()->personData->score = Score(1000, 0, 1000);
    h.Frames(3);
    EXPECT_EQ(log.Count("End Game"), 1);
    // Two more requests, by a death and by a direct call, arrive after the target has already
    // ended the round.
    PlayerDeath::OnDeath.Invoke();
    EndSession::End();
    for (int i = 0; i < 600 && h.scene().buildIndex() != kSceneResult; ++i)
        h.Frames(1);
    ASSERT_EQ(h.scene().buildIndex(), kSceneResult);
    // Gives a late second ending or a second load time to reach the log before the counts are
    // read.
    h.Frames(10);
    EXPECT_EQ(log.Count("End Game"), 1);
    EXPECT_EQ(log.Count("Scene 3 (Result) loading"), 1);
    EXPECT_STREQ(RoundReport::Last().endedBy, "target") << "the first ending is kept";

    // The next round may end again.
    h.Load(2);
    h.Frames(2);
    StateGame::opponent()->personData->score = Score(1000, 0, 1000);
    h.Frames(3);
    // The same log is still counting, so 2 means one ending per round: loading the round again
    // allowed a new one.
    EXPECT_EQ(log.Count("End Game"), 2);
}

}  // namespace
}  // namespace bw::test
