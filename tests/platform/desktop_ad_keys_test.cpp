// The full-screen advert works from the keyboard: Enter or Esc closes it once its close
// button is lit, Esc before that is the Skip (no reward), and no key reaches the game below.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/services/DesktopAdNetwork.h"
#include "support/SdlEvents.h"

namespace bw {
namespace {

// Counts raised by the advert's callbacks, so a test can tell a callback that came twice from one
// that came once.
struct Watched {
    int rewards = 0;
    int closed = 0;
};

class AdKeysTest : public ::testing::Test {
  protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    // Takes an advert through load and show and returns with it on the screen. The 0.6 seconds run
    // after Load outlast the 0.5 second load delay.
    void Open(bool rewarded, bool skippable) {
        DesktopAdSettings s;
        s.loadDelaySeconds = 0.5f;
        s.videoSeconds = 2.0f;
        s.skippable = skippable;
        network = std::make_shared<DesktopAdNetwork>(s);
        if (rewarded) {
            auto ad = network->CreateRewardedAd("unit");
            ad->onUserEarnedReward.Subscribe(
                [this](RewardedAd*, const AdReward&) { ++watched.rewards; });
            ad->onAdClosed.Subscribe([this](RewardedAd*, const AdEventArgs&) { ++watched.closed; });
            ad->Load();
            Run(0.6);
            ASSERT_TRUE(ad->IsLoaded());
            ad->Show();
            // A shared_ptr<void> can hold either kind of advert and still destroys it as its real
            // type, so one field keeps both alive after this function returns.
            advert = ad;
        } else {
            auto ad = network->CreateInterstitialAd("unit");
            ad->onAdClosed.Subscribe(
                [this](InterstitialAd*, const AdEventArgs&) { ++watched.closed; });
            ad->Load();
            Run(0.6);
            ASSERT_TRUE(ad->IsLoaded());
            ad->Show();
            advert = ad;
        }
        // One frame passes between Show and the check that the advert has the screen.
        Run(1.0 / 60.0);
        ASSERT_TRUE(network->ScreenShown(nullptr));
    }
    // The application's loop while an advert has the screen: events, then the network.
    void Run(double seconds) {
        // The small tolerance absorbs rounding in the summed time, so a total a hair below
        // `seconds` does not add an extra frame.
        for (double t = 0.0; t < seconds - 1e-9; t += Time::kHeadlessFrame) {
            test::SdlEvents::Pump();
            network->Pump(Time::kHeadlessFrame);
        }
    }
    // True when an advert is showing and its close button is enabled; with no advert it is false.
    bool Lit() const {
        AdScreenInfo info;
        return network->ScreenShown(&info) && info.closeEnabled;
    }

    test::SdlEvents sdl;
    std::shared_ptr<DesktopAdNetwork> network;
    std::shared_ptr<void> advert;
    Watched watched;
};

TEST_F(AdKeysTest, KeysCloseTheRewardedVideoOnlyAsAPlayerExpects) {
    // The reward belongs to watching to the end, not to closing: the space key after the end
    // leaves the advert open with one reward, while Esc during the countdown closes it with none.
    struct Case {
        const char* label;
        SDL_Scancode key;
        bool skippable;
        bool waitForTheEnd;
        bool closes;
        int rewards;
    } cases[] = {
        {"Enter during the countdown does nothing", SDL_SCANCODE_RETURN, true, false, false, 0},
        {"Esc during the countdown skips", SDL_SCANCODE_ESCAPE, true, false, true, 0},
        {"Esc without a skip waits", SDL_SCANCODE_ESCAPE, false, false, false, 0},
        {"Enter once lit closes", SDL_SCANCODE_RETURN, true, true, true, 1},
        {"keypad Enter once lit closes", SDL_SCANCODE_KP_ENTER, false, true, true, 1},
        {"Esc once lit closes", SDL_SCANCODE_ESCAPE, true, true, true, 1},
        {"another key never closes", SDL_SCANCODE_SPACE, true, true, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        watched = {};
        Open(true, c.skippable);
        // The video lasts 2 seconds, so 2.1 passes its end and 0.5 stays within the countdown. The
        // check on Lit confirms the phase before the key is sent.
        Run(c.waitForTheEnd ? 2.1 : 0.5);
        ASSERT_EQ(Lit(), c.waitForTheEnd);
        sdl.Tap(c.key);
        Run(2.0 / 60.0);
        EXPECT_EQ(network->ScreenShown(nullptr), !c.closes);
        EXPECT_EQ(watched.closed, c.closes ? 1 : 0);
        EXPECT_EQ(watched.rewards, c.rewards);
        if (c.closes) {
            EXPECT_FALSE(Input::PointerCaptured());
            // Keys reach the game again once the advert is gone.
            sdl.Tap(SDL_SCANCODE_RETURN);
            // The events are pumped first, then BeginFrame starts the input frame in which the
            // press is asked for.
            Run(1.0 / 60.0);
            Input::BeginFrame();
            EXPECT_TRUE(Input::KeyPressed(Key::Enter));
        }
        // The network goes before the next case, which opens one of its own with other settings.
        network.reset();
        Input::Reset();
    }
}

TEST_F(AdKeysTest, TheInterstitialClosesWithEnterAtOnceAndTheGameHearsNothing) {
    Open(false, true);
    // Right is pressed and not released, so the test can check that a key still down when the
    // advert closes does not count as held in the game.
    sdl.Key(SDL_SCANCODE_RIGHT, true);
    sdl.Tap(SDL_SCANCODE_RETURN);
    // No wait for a countdown comes first: an interstitial can be closed from its first frames.
    Run(2.0 / 60.0);
    EXPECT_FALSE(network->ScreenShown(nullptr));
    EXPECT_EQ(watched.closed, 1);
    Input::BeginFrame();
    EXPECT_FALSE(Input::KeyPressed(Key::Enter)) << "the advert's key, not the game's";
    EXPECT_FALSE(Input::KeyHeld(Key::Right)) << "pressed over the advert";
    EXPECT_FALSE(Input::KeyPressed(Key::Right));
}

}  // namespace
}  // namespace bw
