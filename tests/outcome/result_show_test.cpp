// The result show: the bars' heights from both sides' scores, the sides' winner and loser
// behaviours from the round's verdict, the finishing move and the show's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "avatar/PlayerDeath.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "outcome/FatalityController.h"
#include "outcome/Loser.h"
#include "outcome/SessionResult.h"
#include "outcome/Stretching.h"
#include "outcome/Winner.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "shell/LoadScene.h"
#include "shell/ShellUi.h"
#include "support/Harness.h"

namespace bw {
namespace {

// Drives the result show in a headless harness, second by second, and compares what stands on the
// canvas with hand-worked numbers. The fixture starts from a living avatar and a cleared result. A
// test then sets scores, and a death if it wants one, before Open builds the show in a scene of
// its own, because the show takes its verdict and heights from that state. From there At moves the
// clock forward and the helpers read bars and portraits by object name. The last two tests work
// apart from Open: one draws moves over many seeds, one loads the real result scene.
constexpr int kShowScene = 90;
constexpr float kHeightMax = 250.0f;  // the scene's tallest like bar

struct Scores {
    int playerLike, playerDislike, opponentLike, opponentDislike;
};

class ResultShowTest : public ::testing::Test {
  protected:
    // The seed fixes the random draws, so the finishing move picked is the same on each run of a
    // test.
    explicit ResultShowTest(uint64_t seed = 1) : h(seed) {}

    // The result is cleared last, after the living frame, so no verdict from an earlier test is
    // kept for this one.
    void SetUp() override {
        // A living avatar's first frame clears the last round's death.
        GameObject* avatar = h.scene().CreateObject("Avatar");
        death = avatar->AddComponent<PlayerDeath>("");
        h.Frames(1);
        SessionResult::ResetResult();
    }

    // Call before Open: the show's unit and bar heights are checked right after Open's first frame
    // and come from these counts.
    void SetScores(Scores s) {
        StateGame::player()->personData->score = Score(s.playerLike, s.playerDislike);
        StateGame::opponent()->personData->score = Score(s.opponentLike, s.opponentDislike);
    }

    // The show alone on a screen canvas, as the result scene lays it out.
    void Open() {
        RegisterScenes();
        // A scene id for these tests, holding nothing but a canvas and the show, so the rest of
        // the result screen cannot disturb the timings.
        SceneRegistry::Register(kShowScene, "Show", [](Scene& scene) {
            Canvas* canvas = shell_ui::BuildScreen(scene, "Canvas");
            BuildResultShow(canvas->transform());
        });
        h.engine().LoadSceneNow(kShowScene);
        show = h.engine().Find("ResultShow")->GetComponent<StretchingController>();
        ASSERT_NE(show, nullptr);
        finished = 0;
        // Subscribed before the first frame runs, so an end raised at any moment of the show is
        // counted.
        StretchingController::OnShowFinished.Subscribe([this] { ++finished; });
        h.Frames(1);
    }

    // Runs to `seconds` after the show started.
    void At(double seconds) { h.Seconds(seconds - elapsed_), elapsed_ = seconds; }

    float Height(const char* bar) { return RectTransform::Of(h.engine().Find(bar))->sizeDelta().y; }
    // The dislike bar has no lookup name here: it is taken as the like bar's first child, so the
    // child order in the built show matters.
    float DislikeHeight(const char* likeBar) {
        GameObject* like = h.engine().Find(likeBar);
        return RectTransform::Of(like->transform()->GetChild(0)->gameObject())->sizeDelta().y;
    }
    // The flag picks the side, not the outcome: true is the opponent, false the player.
    GameObject* Portrait(bool opponent) {
        return h.engine().Find(opponent ? "OpponentPortrait" : "PlayerPortrait");
    }

    // Declared before the members that point into its scene, so it is built before them and
    // destroyed after them.
    test::Harness h;
    Ref<PlayerDeath> death;
    StretchingController* show = nullptr;
    int finished = 0;

  private:
    // Seconds run through At alone. Open's first frame and direct calls to h.Frames or h.Seconds
    // are not counted, and the times given to At within a test must rise: At(1.3) then At(2.8)
    // runs 1.5 seconds.
    double elapsed_ = 0.0;
};

// One round's scores with the heights worked out by hand from the 250 full height, so the test
// does not repeat the show's own arithmetic.
struct BarCase {
    Scores scores;
    // Expected heights of each side: after the likes, after the dislikes, after the subtraction.
    float playerLike, playerDislike, playerNet;
    float opponentLike, opponentDislike, opponentNet;
    // The numbers shown as text: likes less dislikes, never below 0. 40 and 10 give 30; 10 and 30
    // give 0.
    int playerCount, opponentCount;
};

class BarHeights : public ResultShowTest, public ::testing::WithParamInterface<BarCase> {};

// Samples the show once in each phase. The sample times sit after a phase has settled and before
// the next begins, so a change to the phase lengths means moving them too.
TEST_P(BarHeights, FollowTheLargerLikeCount) {
    const BarCase& c = GetParam();
    SetScores(c.scores);
    Open();
    // The side with more likes gets exactly the full height; the unit is in floating point.
    const int most = std::max(c.scores.playerLike, c.scores.opponentLike);
    // With 12 likes the unit is 250 / 12 = 20.833…, which has no exact float, hence the tolerant
    // comparison. The cases here all have a like on some side; the round without one has its own
    // test.
    EXPECT_FLOAT_EQ(show->unit(), most > 0 ? kHeightMax / static_cast<float>(most) : 0.0f);
    EXPECT_FLOAT_EQ(show->player().scoreHeight.like, c.playerLike);
    EXPECT_FLOAT_EQ(show->opponent().scoreHeight.like, c.opponentLike);

    At(1.3);  // the likes are up
    EXPECT_NEAR(Height("PlayerLikeBar"), c.playerLike, 0.01f);
    EXPECT_NEAR(Height("OpponentLikeBar"), c.opponentLike, 0.01f);
    EXPECT_NEAR(DislikeHeight("PlayerLikeBar"), 0.0f, 0.01f);
    At(2.8);  // the dislikes hang from the tops
    EXPECT_NEAR(DislikeHeight("PlayerLikeBar"), c.playerDislike, 0.01f);
    EXPECT_NEAR(DislikeHeight("OpponentLikeBar"), c.opponentDislike, 0.01f);
    At(4.3);  // taken off the likes
    EXPECT_NEAR(Height("PlayerLikeBar"), c.playerNet, 0.01f);
    EXPECT_NEAR(Height("OpponentLikeBar"), c.opponentNet, 0.01f);
    EXPECT_NEAR(DislikeHeight("PlayerLikeBar"), 0.0f, 0.01f);
    // The number is the second child of the count object, compared as plain digits.
    EXPECT_EQ(h.engine()
                  .Find("PlayerCount")
                  ->transform()
                  ->GetChild(1)
                  ->gameObject()
                  ->GetComponent<Text>()
                  ->text(),
              std::to_string(c.playerCount));
    EXPECT_EQ(h.engine()
                  .Find("OpponentCount")
                  ->transform()
                  ->GetChild(1)
                  ->gameObject()
                  ->GetComponent<Text>()
                  ->text(),
              std::to_string(c.opponentCount));
    // Still short of the show's end, which falls between 6.4 and 6.6 seconds.
    At(6.0);  // collapsed
    EXPECT_NEAR(Height("PlayerLikeBar"), 0.0f, 0.01f);
    EXPECT_NEAR(Height("OpponentLikeBar"), 0.0f, 0.01f);
}

// In the second case the unit is 250 / 50 = 5, so 30 dislikes would hang 150 down but stop at the
// like bar's 50. In the third it is 250 / 8 = 31.25, so 2 dislikes take 62.5 off 250.
INSTANTIATE_TEST_SUITE_P(
    Scores, BarHeights,
    ::testing::Values(
        // 40 likes is the full height: 6.25 a like.
        BarCase{{40, 10, 20, 5}, 250.0f, 62.5f, 187.5f, 125.0f, 31.25f, 93.75f, 30, 15},
        // More dislikes than likes: the dislike bar stops at the like bar's foot, the net at 0.
        BarCase{{10, 30, 50, 0}, 50.0f, 50.0f, 0.0f, 250.0f, 0.0f, 250.0f, 0, 50},
        // A side without likes stays flat whatever its dislikes.
        BarCase{{0, 5, 8, 2}, 0.0f, 0.0f, 0.0f, 250.0f, 62.5f, 187.5f, 0, 6},
        // Equal likes: both full.
        BarCase{{12, 3, 12, 0}, 250.0f, 62.5f, 187.5f, 250.0f, 0.0f, 250.0f, 9, 12}));

TEST_F(ResultShowTest, NeitherSideHasALikeSoTheBarsStayAtZeroHeight) {
    SetScores({0, 0, 0, 0});
    Open();
    // With no likes there is nothing to divide the full height by, so the unit must be plain zero.
    EXPECT_EQ(show->unit(), 0.0f);
    float tallest = 0.0f;
    // Eight seconds at 60 frames each, past the end of the show. The peak is kept over every
    // frame, so a bar that flickers up between phases is caught, and the absolute value catches a
    // negative height.
    for (int frame = 0; frame < 8 * 60; ++frame) {
        h.Frames(1);
        for (const char* bar : {"PlayerLikeBar", "OpponentLikeBar"})
            tallest = std::max({tallest, std::abs(Height(bar)), std::abs(DislikeHeight(bar))});
    }
    EXPECT_EQ(tallest, 0.0f);
    EXPECT_EQ(finished, 1);  // the show still runs to its end
}

struct SideCase {
    // Becomes the suffix of the generated test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    Scores scores;
    bool died;
    bool playerWins;
};

class Sides : public ResultShowTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(Sides, TheVerdictHandsOutWinnerAndLoser) {
    const SideCase& c = GetParam();
    SetScores(c.scores);
    // The death has to stand before the scene opens, since the verdict is already handed out when
    // Open returns.
    if (c.died) death->Die(false);
    Open();
    // Portrait takes "is it the opponent", so the winner is the opponent exactly when the player
    // does not win.
    GameObject* winner = Portrait(!c.playerWins);
    GameObject* loser = Portrait(c.playerWins);
    ASSERT_NE(winner->GetComponent<Winner>(), nullptr);
    ASSERT_NE(loser->GetComponent<Loser>(), nullptr);
    EXPECT_EQ(winner->GetComponent<Loser>(), nullptr);
    EXPECT_EQ(loser->GetComponent<Winner>(), nullptr);
    // Held back until the bars are done; after a death there are no bars to wait for.
    EXPECT_EQ(winner->GetComponent<Winner>()->enabled(), c.died);
    EXPECT_EQ(loser->GetComponent<Loser>()->enabled(), c.died);
    At(8.0);
    EXPECT_NEAR(winner->transform()->localScale().x, Winner::kScale, 1e-4f);
    EXPECT_NEAR(loser->transform()->localScale().x, Loser::kScale, 1e-4f);
    EXPECT_TRUE(winner->GetComponent<Animator>()->IsInState("WinnerFatality"));
    // After a death the portraits act from the start, otherwise only once the bars are done, so
    // eight seconds finds the loser at different points of its animation. Either state will do.
    EXPECT_TRUE(loser->GetComponent<Animator>()->IsInState("LoserFatality") ||
                loser->GetComponent<Animator>()->IsInState("Beaten"));
}

// The verdict weighs likes less dislikes: the tie is 25 - 5 = 20 against 30 - 10 = 20, and goes to
// the opponent although the raw likes differ. In the death case 40 against 5 does not save the
// player.
INSTANTIATE_TEST_SUITE_P(
    Verdicts, Sides,
    ::testing::Values(SideCase{"win", {30, 5, 20, 5}, false, true},
                      SideCase{"loss", {20, 5, 30, 5}, false, false},
                      SideCase{"tie", {25, 5, 30, 10}, false, false},
                      SideCase{"death_beats_scores", {40, 0, 5, 0}, true, false}),
    [](const ::testing::TestParamInfo<SideCase>& param) { return std::string(param.param.name); });

TEST_F(ResultShowTest, AfterADeathTheBarsNeverGrowAndThePortraitsActAtOnce) {
    SetScores({40, 0, 5, 0});
    death->Die(false);
    Open();
    float tallest = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        h.Frames(1);
        tallest = std::max({tallest, Height("PlayerLikeBar"), Height("OpponentLikeBar")});
    }
    EXPECT_EQ(tallest, 0.0f);
    // A second in, both portraits have left their bars and grown.
    EXPECT_EQ(Portrait(false)->transform()->parent()->gameObject()->name(), "ResultShow");
    EXPECT_GT(Portrait(true)->transform()->localScale().x, 1.3f);
    // About three seconds in all, where a show with bars needs over six: the end comes early
    // because the bar phases are skipped.
    h.Seconds(2.0);
    EXPECT_EQ(finished, 1);
}

// Changing a portrait's parent must keep its place on screen. Positions are compared in canvas
// space, since local ones would change with the parent even when nothing moves on screen.
TEST_F(ResultShowTest, ThePortraitsLeaveTheirBarsWithoutAJump) {
    SetScores({30, 5, 20, 5});
    Open();
    // Reference units per frame: the one-second move to the finish height covers far less.
    constexpr float kMostPerFrame = 15.0f;
    Transform* canvas = h.engine().Find("Canvas")->transform();
    Vec2 last[2] = {canvas->InverseTransformPoint(Vec2{Portrait(false)->transform()->position().x,
                                                       Portrait(false)->transform()->position().y}),
                    canvas->InverseTransformPoint(Vec2{Portrait(true)->transform()->position().x,
                                                       Portrait(true)->transform()->position().y})};
    bool left[2] = {false, false};
    for (int frame = 0; frame < 7 * 60; ++frame) {
        h.Frames(1);
        for (int i = 0; i < 2; ++i) {
            Transform* t = Portrait(i == 1)->transform();
            const Vec2 now = canvas->InverseTransformPoint(Vec2{t->position().x, t->position().y});
            EXPECT_LT(std::abs(now.y - last[i].y), kMostPerFrame)
                << "side " << i << " frame " << frame;
            EXPECT_LT(std::abs(now.x - last[i].x), kMostPerFrame)
                << "side " << i << " frame " << frame;
            last[i] = now;
            // Latches once the portrait hangs from the show's root.
            left[i] = left[i] || t->parent()->gameObject()->name() == "ResultShow";
        }
    }
    // Without this the test would also pass if the portraits never left their bars and the
    // handover was never exercised.
    EXPECT_TRUE(left[0] && left[1]);
}

TEST_F(ResultShowTest, OneFinishingMoveIsChosenPlayedOnceAndTheEndIsRaisedOnce) {
    SetScores({30, 5, 20, 5});
    Open();
    auto* moves = h.engine().Find("ResultShow")->GetComponent<FatalityController>();
    ASSERT_NE(moves, nullptr);
    const FatalityData* move = moves->curFatalityData();
    ASSERT_NE(move, nullptr);
    int played = 0;
    moves->OnFatality.Subscribe([&](const FatalityData& d) {
        ++played;
        // Compares addresses: the move played must be the very one chosen at the start, not a
        // second draw.
        EXPECT_EQ(&d, move);
    });
    EXPECT_FALSE(StretchingController::Finished());
    for (bool opponent : {false, true}) {
        // Both portraits carry the move's effect, named as its template, and its machine.
        Transform* anchor = Portrait(opponent)->transform()->GetChild(
            Portrait(opponent)->transform()->childCount() - 1);
        ASSERT_EQ(anchor->gameObject()->name(), "Fatality");
        ASSERT_EQ(anchor->childCount(), 1);
        EXPECT_EQ(anchor->GetChild(0)->gameObject()->name(), move->fatalityTemplate);
        EXPECT_FALSE(anchor->GetChild(0)->gameObject()->activeSelf());
        EXPECT_EQ(Portrait(opponent)->GetComponent<Animator>()->controller(),
                  move->controller.get());
    }
    // These two samples bracket the end: nothing at 6.4 seconds, both the move and the finish by
    // 6.6.
    At(6.4);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(played, 0);
    At(6.6);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(played, 1);
    EXPECT_TRUE(StretchingController::Finished());
    h.Frames(2);
    // The loser acts the move out; the winner's copy of the effect stays off.
    Transform* loserAnchor =
        Portrait(true)->transform()->GetChild(Portrait(true)->transform()->childCount() - 1);
    // The player wins here, 25 net against 15, so the effect on the player's portrait must stay
    // hidden.
    Transform* winnerAnchor =
        Portrait(false)->transform()->GetChild(Portrait(false)->transform()->childCount() - 1);
    EXPECT_TRUE(loserAnchor->GetChild(0)->gameObject()->activeSelf());
    EXPECT_FALSE(winnerAnchor->GetChild(0)->gameObject()->activeSelf());
    // Long after the end, to show that neither event repeats.
    At(20.0);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(played, 1);
}

// Uses no fixture because each pass needs a fresh harness with its own seed.
TEST(ResultShowMoves, EachResultDrawsItsMoveAnew) {
    std::set<std::string> seen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        test::Harness h(seed);
        SessionResult::ResetResult();
        RegisterScenes();
        SceneRegistry::Register(kShowScene, "Show", [](Scene& scene) {
            Canvas* canvas = shell_ui::BuildScreen(scene, "Canvas");
            BuildResultShow(canvas->transform());
        });
        h.engine().LoadSceneNow(kShowScene);
        h.Frames(1);
        const auto* moves = h.engine().Find("ResultShow")->GetComponent<FatalityController>();
        ASSERT_NE(moves->curFatalityData(), nullptr);
        seen.insert(moves->curFatalityData()->name());
    }
    // Twelve seeds are enough to meet each move. The set must match exactly, so a new or renamed
    // move has to be entered here, and a change in the random draws made before the choice may
    // call for more seeds.
    EXPECT_EQ(seen, (std::set<std::string>{"Blocked", "Pop", "ThumbStorm"}));
}

// Checks the wiring of the real scene, which Open bypasses. The local show is the game object and
// hides the fixture's controller pointer, which stays null here.
TEST_F(ResultShowTest, TheResultSceneCarriesTheShow) {
    SetScores({30, 5, 20, 5});
    h.Load(kSceneResult);
    h.Frames(1);
    GameObject* show = h.engine().Find("ResultShow");
    ASSERT_NE(show, nullptr);
    EXPECT_NE(show->GetComponent<StretchingController>(), nullptr);
    EXPECT_NE(h.engine().Find("PlayerPortrait"), nullptr);
    EXPECT_NE(h.engine().Find("OpponentPortrait"), nullptr);
}

}  // namespace
}  // namespace bw
