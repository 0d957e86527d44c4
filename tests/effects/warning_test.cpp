// The score warning: it shows and pulses once the opponent nears the target, and hides again
// when they fall back.
#include <gtest/gtest.h>

#include <memory>

#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "effects/MotionPreference.h"
#include "effects/Warning.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scoring/ScoreController.h"
#include "support/Harness.h"

namespace bw::test {
namespace {

// A scoreboard that only holds a target.
class FixedTarget : public ScoreController {
  public:
    explicit FixedTarget(int target) : target_(target) {}

  protected:
    // Replaces the base Start without calling it, so the target is the only thing this board sets
    // up.
    void Start() override { _scoreTarget = target_; }
    // Left empty so that the base class's per-frame work does not run, and the scores the tests
    // write by hand stay as written.
    void Update() override {}

  private:
    int target_;
};

// Builds the board, the opponent and a warning over two images, but runs no frame. A test can
// therefore still set the score or the motion preference before anything starts.
class WarningTest : public ::testing::Test {
  protected:
    void SetUp() override {
        StateGame::player();  // loads the catalogue; the opponent below replaces its pick
        opponent = std::make_shared<PersonSO>();
        opponent->name = "Rival";
        StateGame::SetOpponent(opponent, nullptr);
        h.scene().CreateObject("ScoreController")->AddComponent<FixedTarget>(50);
        GameObject* root = h.scene().CreateObject("Warning");
        root->AddComponent<RectTransform>();
        // The images exist before Warning is added to their parent, so they are there whenever it
        // looks for them.
        for (const char* name : {"Ring", "Badge"}) {
            GameObject* child = h.scene().CreateObject(name, root->transform());
            child->AddComponent<RectTransform>();
            images.push_back(child->AddComponent<Image>("decor_star"));
        }
        warning = root->AddComponent<Warning>();
        warning->percent = 90.0f;
        warning->duration = 1.0f;
        warning->scale = 1.2f;
        // A linear ease makes the values halfway through a pulse plain midpoints.
        warning->ease = Ease::Linear;
    }
    bool Shown() const {
        return images[0]->gameObject()->activeSelf() && images[1]->gameObject()->activeSelf();
    }
    // Not the opposite of Shown: with one image on and the other off, both return false. That is
    // why the steps below check the two separately.
    bool Hidden() const {
        return !images[0]->gameObject()->activeSelf() && !images[1]->gameObject()->activeSelf();
    }
    Harness h;
    std::shared_ptr<PersonSO> opponent;
    std::vector<Image*> images;
    Warning* warning = nullptr;
};

TEST_F(WarningTest, ShowsFromNinetyPercentOfTheTargetAndHidesBelowIt) {
    h.Frames(1);
    // 90 percent of the target of 50 is 45.
    EXPECT_EQ(warning->warningScore(), 45);
    EXPECT_TRUE(Hidden());
    struct Step {
        int diff;
        bool shown;
    };
    // 45 itself already shows the warning, 44 does not. The later steps check that it stays while
    // the score rises, hides on the way down and can show a second time.
    for (const Step& s :
         {Step{44, false}, Step{45, true}, Step{48, true}, Step{44, false}, Step{45, true}}) {
        opponent->score.diffScore = s.diff;
        h.Frames(1);
        EXPECT_EQ(Shown(), s.shown) << s.diff;
        EXPECT_EQ(Hidden(), !s.shown) << s.diff;
        EXPECT_EQ(warning->IsPlayed(), s.shown) << s.diff;
    }
}

TEST_F(WarningTest, PulsesOutAndFadesThenComesBack) {
    opponent->score.diffScore = 50;
    h.Frames(1);
    ASSERT_TRUE(Shown());
    h.Seconds(0.5);
    // Over one second the scale goes from 1 to 1.2 and the alpha from 1 to 0, so half a second
    // gives 1.1 and 0.5. The way back takes another second, which makes a full cycle of two.
    EXPECT_NEAR(images[0]->transform()->localScale().x, 1.1f, 0.02f);
    EXPECT_NEAR(images[0]->color.a, 0.5f, 0.03f);
    h.Seconds(0.5);
    EXPECT_NEAR(images[1]->transform()->localScale().x, 1.2f, 0.02f);
    EXPECT_NEAR(images[1]->color.a, 0.0f, 0.03f);
    h.Seconds(1.0);
    EXPECT_NEAR(images[0]->transform()->localScale().x, 1.0f, 0.02f);
    EXPECT_NEAR(images[0]->color.a, 1.0f, 0.03f);
    // Falling back hides them at their own size and colour, ready for the next time.
    h.Seconds(0.3);
    opponent->score.diffScore = 10;
    h.Frames(1);
    EXPECT_TRUE(Hidden());
    // Compared exactly, unlike the values above: hiding has to put scale and alpha back, not leave
    // them wherever the pulse stood.
    EXPECT_FLOAT_EQ(images[0]->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(images[0]->color.a, 1.0f);
}

TEST_F(WarningTest, WithLessMotionTheWarningShowsWithoutPulsing) {
    MotionPreference::SetReduced(true);
    opponent->score.diffScore = 46;
    h.Frames(1);
    EXPECT_TRUE(Shown());
    // Half a second in, a pulse would stand at scale 1.1 and alpha 0.5, so values still at 1 mean
    // that none is running.
    h.Seconds(0.5);
    EXPECT_FLOAT_EQ(images[0]->transform()->localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(images[0]->color.a, 1.0f);
}

// No ScoreController exists here, so there is no target to take a percentage of. A difference of
// 1000 would pass a threshold of zero, so a missing target must not be treated as a target of 0.
TEST(WarningWithoutBoard, NeverShowsWithoutATarget) {
    Harness h;
    StateGame::player();
    auto rival = std::make_shared<PersonSO>();
    rival->score.diffScore = 1000;
    StateGame::SetOpponent(rival, nullptr);
    GameObject* root = h.scene().CreateObject("Warning");
    GameObject* child = h.scene().CreateObject("Ring", root->transform());
    child->AddComponent<Image>("decor_star");
    auto* warning = root->AddComponent<Warning>();
    h.Seconds(1.0);
    EXPECT_FALSE(warning->IsPlayed());
    EXPECT_FALSE(child->activeSelf());
}

}  // namespace
}  // namespace bw::test
