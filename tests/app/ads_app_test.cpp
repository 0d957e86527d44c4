/*
 * Checks the advert flags of the command line and then plays a rewarded video through to its
 * reward without a player. The second test builds a desktop ad network with short times, a manager
 * and an offer button, then steps them by hand: autoplay, network, game frame. Pressing the button
 * shows the video, autoplay closes it after the countdown, and the offer's component counts the
 * reward. The network and the manager's state are global, so the test clears them at its end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/AdAutoplay.h"
#include "app/Options.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/services/DesktopAdNetwork.h"
#include "platform/ui/Button.h"
#include "shell/ads/AdMobManager.h"
#include "shell/ads/IAdvertisingActions.h"
#include "shell/ads/RewardedBtn.h"
#include "support/Harness.h"

namespace bw {
namespace {

// When ok is false, errorPart is a fragment the error text must contain; when ok is true it is not
// looked at.
struct AdFlagCase {
    std::vector<std::string> args;
    bool ok;
    const char* errorPart;
};

TEST(AdOptionsTest, ParsesTheAdvertFlags) {
    // The first row is parsed again after the loop for its values, so it must stay first and
    // valid. NaN has its own row because it fails every ordered comparison and could slip past a
    // plain test for below 0 or above 1.
    const AdFlagCase cases[] = {
        {{"--no-ads", "--ad-fill", "0.5", "--ad-delay", "0", "--ad-video", "2.5"}, true, ""},
        {{"--ad-fill", "1.5"}, false, "from 0 to 1"},
        {{"--ad-fill", "nan"}, false, "from 0 to 1"},
        {{"--ad-delay", "-1"}, false, "--ad-delay needs seconds"},
        {{"--ad-video", "soon"}, false, "--ad-video needs seconds"},
        {{"--ad-video"}, false, "needs a value"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto o = ParseOptions(c.args, &error);
        EXPECT_EQ(o.has_value(), c.ok) << c.args[0];
        if (!c.ok) {
            EXPECT_NE(error.find(c.errorPart), std::string::npos) << error;
        }
    }
    std::string error;
    const Options o = *ParseOptions(cases[0].args, &error);
    EXPECT_TRUE(o.noAds);
    EXPECT_FLOAT_EQ(*o.adFill, 0.5f);
    EXPECT_FLOAT_EQ(*o.adDelay, 0.0f);
    EXPECT_FLOAT_EQ(*o.adVideo, 2.5f);
    // A flag that was not given leaves its optional empty, which differs from a given 0 such as
    // the delay in the first row.
    const Options plain = *ParseOptions({}, &error);
    EXPECT_FALSE(plain.noAds);
    EXPECT_FALSE(plain.adFill || plain.adDelay || plain.adVideo);
}

// Stands in for a game screen and only counts rewards, so a reward paid twice would show up as 2.
class Rewards : public Component, public IAdvertisingActions {
  public:
    int rewards = 0;
    void StartVideo() override {}
    void GetReward() override { ++rewards; }
    void Refresh(bool) override {}
};

TEST(AdAutoplayTest, WatchesARewardedVideoToTheEndAndTapsClose) {
    AdMobManager::ForgetForTests();
    {
        test::Harness h;
        DesktopAdSettings s;
        s.loadDelaySeconds = 0.5f;
        s.videoSeconds = 3.0f;
        auto network = std::make_shared<DesktopAdNetwork>(s);
        AdNetwork::Install(network);
        AdMobManager* manager = nullptr;
        Rewards* screen = nullptr;
        Button* button = nullptr;
        {
            AwakeBatch batch;
            manager = CreateGameObject("AdMobManager")->AddComponent<AdMobManager>();
            GameObject* offer = CreateGameObject("Offer");
            screen = offer->AddComponent<Rewards>();
            button = offer->AddComponent<Button>();
            offer->AddComponent<RewardedBtn>();
            batch.End();
        }
        ASSERT_NE(manager, nullptr);
        AdAutoplay autoplay;
        // Autoplay goes first so that what it does with the pointer is in place when the game
        // frame runs.
        auto frame = [&] {
            autoplay.BeforeFrame(Time::kHeadlessFrame);
            network->Pump(Time::kHeadlessFrame);
            h.Frames(1);
        };
        for (int i = 0; i < 60; ++i)
            frame();
        ASSERT_TRUE(AdMobManager::RewardedIsReady());
        button->Press();

        // It waits out the countdown, then a reaction time, and taps once.
        double closedAt = -1.0;
        const double shownAt = Time::unscaledTime();
        for (int i = 0; i < 60 * 6 && closedAt < 0.0; ++i) {
            frame();
            if (!network->ScreenShown(nullptr)) closedAt = Time::unscaledTime();
        }
        ASSERT_GT(closedAt, 0.0);
        // Closing may not come before the 3 second video plus the reaction time, and at most 0.2
        // seconds later.
        EXPECT_GE(closedAt - shownAt, 3.0 + AdAutoplay::kReactionSeconds);
        EXPECT_LT(closedAt - shownAt, 3.0 + AdAutoplay::kReactionSeconds + 0.2);
        EXPECT_EQ(autoplay.tapped(), 1);
        for (int i = 0; i < 30; ++i)
            frame();
        EXPECT_EQ(screen->rewards, 1);
        // With no advert up it leaves the pointer to the game.
        EXPECT_FALSE(autoplay.BeforeFrame(Time::kHeadlessFrame));
        EXPECT_FALSE(Input::PointerCaptured());
        // Uninstalled while the harness still exists, so no later test finds this network in
        // place.
        AdNetwork::Install(nullptr);
    }
    AdMobManager::ForgetForTests();
}

}  // namespace
}  // namespace bw
