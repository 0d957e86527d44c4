/*
 * Follows a scene change through the transition screen: a request stores the target index, the
 * closing animation plays, and the scene loads when it ends. Without a screen or an animator there
 * is nothing to wait for and the load happens at once. The other tests cover the screen's look,
 * which is a tint made from the opponent's league colour and a splash picture held in a shared
 * TransitionScreenSO. Checks made after a frame or two see the old scene still in place; those
 * made a second later see the new one.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "characters/StateGame.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/ui/Image.h"
#include "shell/LoadScene.h"
#include "shell/RandomSpriteForSplash.h"
#include "shell/ShellUi.h"
#include "shell/TransitionLoadScene.h"
#include "shell/TransitionScreenSO.h"
#include "support/Harness.h"

namespace bw {
namespace {

int SceneIndex(test::Harness& h) {
    return h.scene().buildIndex();
}

// Compares with a small tolerance, because float results such as 0.5 - 0.1 need not equal the
// written constant exactly.
void ExpectColorNear(Color actual, Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-5f) << what;
}

struct TintCase {
    Color league;
    float blackout;
    Color expected;
};

// The blackout is subtracted from red, green and blue, each result is clamped to 0..1, and alpha
// is kept. With 0.1, red 0.05 stops at 0 and green 0.5 becomes 0.4. A negative blackout lightens:
// with -0.1, red 0.95 stops at 1.
TEST(TransitionTest, TintTable) {
    const TintCase cases[] = {
        {{0.05f, 0.5f, 1.0f, 1.0f}, 0.1f, {0.0f, 0.4f, 0.9f, 1.0f}},
        {{1.0f, 1.0f, 1.0f, 0.5f}, 0.1f, {0.9f, 0.9f, 0.9f, 0.5f}},
        {{0.0f, 0.0f, 0.0f, 1.0f}, 0.1f, {0.0f, 0.0f, 0.0f, 1.0f}},
        {{0.3f, 0.6f, 0.9f, 0.8f}, 0.0f, {0.3f, 0.6f, 0.9f, 0.8f}},
        {{0.95f, 0.5f, 0.2f, 1.0f}, -0.1f, {1.0f, 0.6f, 0.3f, 1.0f}},
        {{0.7f, 0.2f, 0.45f, 0.0f}, 0.5f, {0.2f, 0.0f, 0.0f, 0.0f}},
    };
    for (const TintCase& c : cases)
        ExpectColorNear(TransitionLoadScene::Tint(c.league, c.blackout), c.expected,
                        "blackout " + std::to_string(c.blackout));
}

TEST(TransitionTest, WithoutTransitionScreenLoadsAtOnce) {
    test::Harness h;
    h.Load(kSceneResult);  // registers the scenes
    h.engine().CreateEmptyScene();
    LoadScene::LoadSceneByIndex(kSceneResult, true);
    // The requested index is readable at once, before any frame; the scene itself is checked one
    // frame later.
    EXPECT_EQ(LoadScene::sceneIndex(), kSceneResult);
    h.Frames(1);
    EXPECT_EQ(SceneIndex(h), kSceneResult);
}

TEST(TransitionTest, ScreenWithoutAnimatorLoadsAtOnce) {
    test::Harness h;
    h.Load(kSceneResult);
    Scene& empty = h.engine().CreateEmptyScene();
    // The component is present but its object has no Animator, so no closing animation could ever
    // finish and trigger the load.
    empty.CreateObject("Transition")->AddComponent<TransitionLoadScene>();
    h.Frames(1);
    LoadScene::LoadStartScene(true);
    h.Frames(1);
    EXPECT_EQ(SceneIndex(h), kSceneStart);
}

TEST(TransitionTest, ClosingAnimationLoadsTheLatestIndex) {
    test::Harness h;
    h.Load(kSceneResult);
    h.Seconds(1.0);  // the opening fade is over
    GameObject* screen = h.engine().Find("TransitionScreen");
    ASSERT_NE(screen, nullptr);
    Animator* animator = screen->GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_TRUE(animator->IsInState("Idle"));

    LoadScene::LoadSceneByIndex(kSceneStart, true);
    // Two frames are enough to enter the closing state but far too short to finish it, which
    // leaves time for a second request.
    h.Frames(2);
    EXPECT_EQ(SceneIndex(h), kSceneResult);  // the screen closes first
    EXPECT_TRUE(animator->IsInState("Closing"));
    LoadScene::LoadSceneByIndex(kScenePreload, true);  // a later request wins: read at the end
    EXPECT_EQ(LoadScene::sceneIndex(), kScenePreload);
    h.Seconds(1.0);
    EXPECT_EQ(SceneIndex(h), kScenePreload);
}

TEST(TransitionTest, EscapeOnResultGoesBackToStart) {
    test::Harness h;
    h.Load(kSceneResult);
    h.Frames(2);
    Input::FeedKey(Key::Escape, true);
    h.Frames(1);
    Input::FeedKey(Key::Escape, false);
    h.Seconds(1.0);
    EXPECT_EQ(SceneIndex(h), kSceneStart);
}

TEST(TransitionTest, ImagesTakeTheOpponentsLeagueColour) {
    test::Harness h;
    h.Load(kSceneResult);
    const auto opponent = StateGame::opponent();
    ASSERT_TRUE(opponent && opponent->league);
    h.Frames(1);
    GameObject* tint = h.engine().Find("Tint");
    ASSERT_NE(tint, nullptr);
    // The expected colour comes from Tint with the same blackout of 0.1, so this checks which
    // colour the scene picks; the arithmetic is covered by the table.
    ExpectColorNear(tint->GetComponent<Image>()->color,
                    TransitionLoadScene::Tint(opponent->league->color, 0.1f), "league tint");
}

TEST(TransitionTest, SplashChoiceIsSharedAndDrawnFromTheList) {
    test::Harness h;
    auto screen = Resources::Load<TransitionScreenSO>("TransitionScreen");
    // At least two pictures are needed, or the random choice would have nothing to show.
    ASSERT_GE(screen->_spritesToRandom.size(), 2u);
    const std::set<std::string> allowed(screen->_spritesToRandom.begin(),
                                        screen->_spritesToRandom.end());
    std::set<std::string> seen;
    // Two hundred draws make a miss by chance negligible: with two equally likely pictures, the
    // odds of never seeing one of them are 2 in 2^200.
    for (int i = 0; i < 200; ++i) {
        screen->ChangeSprite();
        ASSERT_TRUE(allowed.count(screen->CurrentSprite())) << screen->CurrentSprite();
        seen.insert(screen->CurrentSprite());
    }
    EXPECT_EQ(seen, allowed);  // uniform over the list: every picture comes up

    // The next scene's screen opens on the picture chosen last.
    const std::string last = screen->CurrentSprite();
    h.Load(kSceneResult);
    h.Frames(1);
    GameObject* splash = h.engine().Find("Splash");
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->GetComponent<Image>()->sprite(), last);
    GameObject* transition = h.engine().Find("TransitionScreen");
    ASSERT_NE(transition, nullptr);
    // Changing the picture through the component must update both the shared choice and the
    // visible image, with no frame in between.
    transition->GetComponent<RandomSpriteForSplash>()->ChangeSprite();
    EXPECT_EQ(splash->GetComponent<Image>()->sprite(), screen->CurrentSprite());
}

}  // namespace
}  // namespace bw
