// The advert banner sits under the transition screen, which covers the whole picture.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/GameObject.h"
#include "platform/services/DesktopAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "scenes/Scenes.h"
#include "scenes/Screen.h"
#include "shell/LoadScene.h"
#include "shell/ads/AdMobManager.h"
#include "shell/ads/AdSettings.h"
#include "shell/ads/Interstitial.h"
#include "support/Harness.h"

namespace bw {
namespace {

using test::At;
using test::Near;

class TransitionBannerTest : public test::ScreenTest {
  protected:
    void TearDown() override {
        AdNetwork::Install(nullptr);
        AdMobManager::ForgetForTests();
        Interstitial::firstStart = true;
        ScreenTest::TearDown();
    }
    void Run(double seconds) {
        const double end = Time::unscaledTime() + seconds - 1e-9;
        while (Time::unscaledTime() < end)
            Frame();
    }
    void Frame() {
        AdNetwork::Current().Pump(Time::kHeadlessFrame);
        h.Frames(1);
    }
    test::Harness h;
};

TEST_F(TransitionBannerTest, TheTransitionCoversTheBanner) {
    AdMobManager::ForgetForTests();
    DesktopAdSettings s;
    AdSettings::FillScreenTexts(s);
    AdNetwork::Install(std::make_shared<DesktopAdNetwork>(s));
    AdMobManager::CreateService(false);
    h.Load(kSceneStart);
    Run(1.5);
    ASSERT_NE(AdMobManager::BannerView(), nullptr);

    // The banner's strip along the bottom edge, away from its words.
    Surface start = Shot("banner_start.png");
    ASSERT_TRUE(start);
    const int x = start->w - 12, y = start->h - 6;
    const test::Pixel corner = At(start.get(), 12, 12);
    ASSERT_FALSE(Near(At(start.get(), x, y), corner, 40)) << "the banner shows on the start screen";

    GameObject* play = h.engine().Find("PlayBtn");
    ASSERT_NE(play, nullptr);
    ASSERT_TRUE(play->GetComponent<Button>()->Press());
    // Until the transition screen is fully drawn over the start screen.
    GameObject* transition = h.engine().Find("TransitionScreen");
    ASSERT_NE(transition, nullptr);
    Ref<CanvasGroup> group(transition->GetComponentInChildren<CanvasGroup>(true));
    ASSERT_TRUE(group);
    for (int i = 0; i < 120 && group && group->alpha < 0.95f; ++i)
        Frame();
    ASSERT_TRUE(group) << "still on the start screen";
    ASSERT_GE(group->alpha, 0.95f);
    Surface covered = Shot("banner_covered.png");
    ASSERT_TRUE(covered);
    // The transition's tint reaches the bottom corners as it does the top: the banner is under.
    const test::Pixel tint = At(covered.get(), 12, 12);
    EXPECT_TRUE(Near(At(covered.get(), x, y), tint, 16));
    EXPECT_TRUE(Near(At(covered.get(), 12, y), tint, 16));
}

}  // namespace
}  // namespace bw
