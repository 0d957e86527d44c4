// The advert banner draws over every canvas, so a lesson that dims the screen keeps it away
// and gives it back as it was: shown if it had loaded (also while the lesson dimmed), still
// hidden if it had not.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "shell/ads/AdMobManager.h"
#include "shell/ads/Interstitial.h"
#include "shell/ads/MoveIfBannerLoaded.h"
#include "shell/ads/ShowBanner.h"
#include "support/Harness.h"
#include "support/ScriptedAdNetwork.h"
#include "tutorial/Spotlight.h"
#include "tutorial/TutorialSteps.h"

namespace bw {
namespace {

using Kind = test::ScriptedAdNetwork::Kind;

// When the advert finishes loading, relative to the lesson that dims the screen.
enum class Load { Before, During, Never };

struct BannerCase {
    Load load;
    bool closeScreen;  // the lesson goes with its screen instead of its step stopping
    // Expected once the lesson is gone, before the late load that the Never case adds at its end.
    bool shownAfter;
};

// GoogleTest finds this by argument lookup and uses it to name a failing case. The load prints as
// its number, so During with a closed screen reads "load 1, screen closed".
void PrintTo(const BannerCase& c, std::ostream* os) {
    *os << "load " << static_cast<int>(c.load) << (c.closeScreen ? ", screen closed" : "");
}

class LessonBanner : public ::testing::TestWithParam<BannerCase> {
  protected:
    void SetUp() override {
        // The manager's state and the firstStart flag are static, so they are reset both here and
        // in TearDown; one case must not start with what another left behind.
        AdMobManager::ForgetForTests();
        Interstitial::firstStart = true;
        // Installed before the manager and the banner exist, so that the banner they ask for is
        // created in this scripted network, where the test can load it on demand.
        network = test::ScriptedAdNetwork::Install();
        AwakeBatch batch;
        CreateGameObject("AdMobManager")->AddComponent<AdMobManager>();
        GameObject* camera = CreateGameObject("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
        camera->AddComponent<Camera>()->orthographicSize = 5.0f;
        CreateGameObject("Banner")->AddComponent<ShowBanner>();
        GameObject* bottom = CreateGameObject("BannerBottom");
        bottom->AddComponent<BoxCollider2D>(Vec2{20.0f, 0.1f});
        bottom->AddComponent<MoveIfBannerLoaded>();
        batch.End();
        h.Frames(1);
    }
    void TearDown() override {
        AdNetwork::Install(nullptr);
        AdMobManager::ForgetForTests();
        Interstitial::firstStart = true;
    }
    // A lesson whose one step dims the screen at once.
    GameObject* Lesson() {
        AwakeBatch batch;
        GameObject* root = CreateGameObject("Lesson");
        root->AddComponent<TutorialSteps>();
        GameObject* stepObject = CreateGameObject("Step", root->transform());
        // Held as a Ref because the step goes away with its lesson, which in some cases is
        // destroyed by the test.
        step = Ref<TutorialStep>(stepObject->AddComponent<TutorialStepDelay>());
        // The hold sits on the step's content, so it begins when the step plays and has to end
        // both when the step stops and when the whole lesson is destroyed.
        CreateGameObject("Backdrop", stepObject->transform())->AddComponent<HoldBanner>();
        batch.End();
        return root;
    }

    test::Harness h;
    std::shared_ptr<test::ScriptedAdNetwork> network;
    Ref<TutorialStep> step;
};

TEST_P(LessonBanner, IsHiddenWhileTheLessonDimsAndComesBackAsItWas) {
    const BannerCase& c = GetParam();
    ASSERT_EQ(network->banners.size(), 1u);
    const auto banner = network->banners[0];
    if (c.load == Load::Before) network->FireLoaded(Kind::Banner);
    h.Frames(1);
    EXPECT_EQ(banner->shown, c.load == Load::Before);

    GameObject* lesson = Lesson();
    // One frame for the sequencer to show the step, one for the step to play and bring up its
    // backdrop.
    h.Frames(2);
    EXPECT_EQ(ShowBanner::holds(), 1);
    EXPECT_FALSE(banner->shown) << "the dimmed screen has no banner over it";
    if (c.load == Load::During) {
        network->FireLoaded(Kind::Banner);
        h.Frames(1);
        EXPECT_FALSE(banner->shown) << "one that loads meanwhile waits too";
    }

    if (c.closeScreen)
        Destroy(lesson);
    else
        step->Stop();
    h.Frames(1);
    // The count has to return to 0 by either way out; a hold left over would keep the banner
    // hidden.
    EXPECT_EQ(ShowBanner::holds(), 0);
    EXPECT_EQ(banner->shown, c.shownAfter);
    // Two more frames catch a banner that flips back after the first one.
    h.Frames(2);
    EXPECT_EQ(banner->shown, c.shownAfter) << "and stays so";
    if (c.load == Load::Never) {
        // With no hold left, a load that comes only now is no longer held back.
        network->FireLoaded(Kind::Banner);
        h.Frames(1);
        EXPECT_TRUE(banner->shown) << "a later load shows it as usual";
    }
}

// During, for example, loads under the hold, stays hidden until the lesson ends and is then shown,
// whether the step stopped or the screen closed. Never ends hidden, since there is nothing to give
// back.
INSTANTIATE_TEST_SUITE_P(Banner, LessonBanner,
                         ::testing::Values(BannerCase{Load::Before, false, true},
                                           BannerCase{Load::During, false, true},
                                           BannerCase{Load::Never, false, false},
                                           BannerCase{Load::Before, true, true},
                                           BannerCase{Load::During, true, true}));

}  // namespace
}  // namespace bw
