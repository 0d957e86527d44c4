/*
 * Checks the advert logic between the game's screens and the advert network: loading, showing,
 * rewarding, the pause between interstitials and the room kept for a banner. Most tests use a
 * scripted network whose events they fire by hand; the last group runs the desktop network on the
 * headless clock. A test builds the manager first, then the scene objects, and runs a frame so
 * that the requests reach the network. It then fires events and reads the outcome from the
 * network's records, the offer screen's call list or the stored time of the last interstitial. The
 * installed network, the manager's state, the launch flag and the clock are global, so the
 * fixtures reset them around each test.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/services/DesktopAdNetwork.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "shell/ads/AdMobManager.h"
#include "shell/ads/AdSettings.h"
#include "shell/ads/IAdvertisingActions.h"
#include "shell/ads/Interstitial.h"
#include "shell/ads/MoveIfBannerLoaded.h"
#include "shell/ads/RewardedBtn.h"
#include "shell/ads/ShowBanner.h"
#include "support/Harness.h"
#include "support/ScriptedAdNetwork.h"

namespace bw {
namespace {

using Kind = test::ScriptedAdNetwork::Kind;

// Wall-clock time for the interstitial interval. It stands still while frames run and moves only
// when a test changes it, so stored times can be compared to the second. It is a global because
// SetClock is given a plain function.
std::time_t fakeNow = 0;
std::time_t FakeClock() {
    return fakeNow;
}

// A screen that offers a rewarded video and writes down what the button tells it.
class OfferScreen : public Component, public IAdvertisingActions {
  public:
    // Calls in the order they arrived, so a test can compare the whole sequence and not just the
    // totals.
    std::vector<std::string> calls;
    // The frame number of each reward, to tell a reward given inside the network's callback from
    // one given in the next frame.
    std::vector<int64_t> rewardFrames;
    void StartVideo() override { calls.push_back("StartVideo"); }
    void GetReward() override {
        calls.push_back("GetReward");
        rewardFrames.push_back(Time::frameCount());
    }
    void Refresh(bool enable) override { calls.push_back(enable ? "Refresh(1)" : "Refresh(0)"); }
};

// Plain pointers to components that belong to their scene objects; they hold nothing alive.
struct Offer {
    OfferScreen* screen;
    Button* button;
};

// The screen on the button's parent, or (`onButton`) on the button's own object.
Offer MakeOffer(const char* name, bool onButton) {
    // Screen, button and RewardedBtn are put together within one batch, so the order in which they
    // are added here doesn't decide what RewardedBtn finds when it wakes.
    AwakeBatch batch;
    GameObject* root = CreateGameObject(name);
    GameObject* buttonObject = onButton ? root : CreateGameObject("Btn", root->transform());
    auto* screen = root->AddComponent<OfferScreen>();
    auto* button = buttonObject->AddComponent<Button>();
    buttonObject->AddComponent<RewardedBtn>();
    batch.End();
    return {screen, button};
}

AdMobManager* MakeManager(bool noAds = false, bool testMode = false, bool testDevice = false) {
    AwakeBatch batch;
    auto* manager = CreateGameObject("AdMobManager")->AddComponent<AdMobManager>();
    // The flags are written before batch.End(), so they are in place when the manager wakes and
    // picks its units.
    manager->_noAds = noAds;
    manager->_testMode = testMode;
    manager->_testDevice = testDevice;
    batch.End();
    return manager;
}

// Installs the scripted network before a test makes a manager, since the manager sends its
// requests to whatever network is installed. The Harness is a member here, so it outlives the body
// of TearDown.
class AdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AdMobManager::ForgetForTests();
        // The flag is static and a test may clear it, so it is set again both before and after a
        // test.
        Interstitial::firstStart = true;
        fakeNow = 1'800'000'000;
        Interstitial::SetClock(&FakeClock);
        network = test::ScriptedAdNetwork::Install();
    }
    void TearDown() override {
        AdNetwork::Install(nullptr);
        AdMobManager::ForgetForTests();
        // Takes FakeClock out again, so later tests don't get their time from fakeNow.
        Interstitial::SetClock(nullptr);
        Interstitial::firstStart = true;
    }

    test::Harness h;
    std::shared_ptr<test::ScriptedAdNetwork> network;
};

// Both button layouts take part: OfferA has its screen on the button's parent, OfferB on the
// button's own object. Only A is pressed.
TEST_F(AdsTest, OnlyThePressingButtonIsRewardedWhileBothFollowTheVideo) {
    MakeManager();
    Offer a = MakeOffer("OfferA", false);
    Offer b = MakeOffer("OfferB", true);
    h.Frames(1);
    ASSERT_EQ(network->rewarded.size(), 1u);
    EXPECT_EQ(network->rewarded[0]->loads, 1);

    network->FireLoaded(Kind::Rewarded);
    ASSERT_TRUE(a.button->Press());
    EXPECT_EQ(network->rewardedShows, 1);
    network->FireOpening();
    network->FireEarned();
    network->FireClosed();
    h.Frames(1);
    // The reload waits for the end of the frame, then a new advert loads.
    ASSERT_EQ(network->rewarded.size(), 2u);
    EXPECT_EQ(network->rewarded[1]->loads, 1);
    // The used advert has no load listeners left, so a late event from it can't be taken for the
    // new one's.
    EXPECT_EQ(network->rewarded[0]->onAdLoaded.ListenerCount(), 0u);
    network->FireLoaded(Kind::Rewarded);
    h.Frames(3);

    // Refresh(0) comes first because nothing has loaded, and the two Refresh(1) entries belong to
    // the two loads. GetReward follows the second Refresh(0) because it waits for the next frame.
    // It is the one entry that the other screen's list lacks.
    const std::vector<std::string> pressed = {"Refresh(0)", "Refresh(1)", "StartVideo",
                                              "Refresh(0)", "GetReward",  "Refresh(1)"};
    const std::vector<std::string> other = {"Refresh(0)", "Refresh(1)", "StartVideo", "Refresh(0)",
                                            "Refresh(1)"};
    EXPECT_EQ(a.screen->calls, pressed);
    EXPECT_EQ(b.screen->calls, other);
}

TEST_F(AdsTest, AVideoClosedEarlyGivesNoRewardAndANewAdvertLoads) {
    MakeManager();
    Offer a = MakeOffer("Offer", false);
    h.Frames(1);
    network->FireLoaded(Kind::Rewarded);
    a.button->Press();
    network->FireOpening();
    network->FireClosed();
    EXPECT_EQ(network->rewarded.size(), 1u);  // not inside the close callback
    h.Frames(3);
    ASSERT_EQ(network->rewarded.size(), 2u);
    EXPECT_EQ(network->rewarded[1]->loads, 1);
    // Closing has already requested the second advert, but a request isn't readiness: the answer
    // turns true with the load event.
    EXPECT_FALSE(AdMobManager::RewardedIsReady());
    network->FireLoaded(Kind::Rewarded);
    EXPECT_TRUE(AdMobManager::RewardedIsReady());
    // The whole call list is counted, so a reward held back until the second advert loaded would
    // show up here too.
    EXPECT_EQ(std::count(a.screen->calls.begin(), a.screen->calls.end(), "GetReward"), 0);
}

TEST_F(AdsTest, TheRewardIsHandedOverInTheFirstFrameAfterTheReportExactlyOnce) {
    MakeManager();
    Offer a = MakeOffer("Offer", false);
    h.Frames(1);
    network->FireLoaded(Kind::Rewarded);
    a.button->Press();
    network->FireOpening();
    // Taken before the report: if the report comes in frame 12, the reward must be noted in frame
    // 13. The ten frames after the close would reveal a second hand-over.
    const int64_t before = Time::frameCount();
    network->FireEarned();
    EXPECT_TRUE(a.screen->rewardFrames.empty());  // never inside the network's callback
    h.Frames(1);
    network->FireClosed();
    h.Frames(10);
    ASSERT_EQ(a.screen->rewardFrames.size(), 1u);
    EXPECT_EQ(a.screen->rewardFrames[0], before + 1);
    EXPECT_EQ(AdMobManager::Report().rewardedShown, 1);
    EXPECT_EQ(AdMobManager::Report().rewardedEarned, 1);
}

TEST_F(AdsTest, ARewardedVideoThatFailsToLoadIsAskedForAgainByTheNextReadinessQuestion) {
    MakeManager();
    h.Frames(1);
    network->FireFailedToLoad(Kind::Rewarded);
    // A failed load drops the advert at once but starts no new one. The readiness question has
    // that side effect: it answers false and makes the second request.
    EXPECT_EQ(AdMobManager::UniversalRewardedAd(), nullptr);
    EXPECT_FALSE(AdMobManager::RewardedIsReady());
    ASSERT_EQ(network->rewarded.size(), 2u);
    EXPECT_EQ(network->rewarded[1]->loads, 1);
    // One still loading answers false without another load.
    EXPECT_FALSE(AdMobManager::RewardedIsReady());
    EXPECT_EQ(network->rewarded.size(), 2u);
}

TEST_F(AdsTest, NoAdsKeepsRewardedVideosButRequestsNoBannerNorInterstitial) {
    MakeManager(/*noAds=*/true);
    Offer a = MakeOffer("Offer", false);
    CreateGameObject("Banner")->AddComponent<ShowBanner>();
    h.Frames(1);
    // With the launch flag cleared and the last advert an hour back, the interstitial is due, so
    // the no-adverts setting is what holds it back.
    Interstitial::firstStart = false;
    Interstitial::SetLastPlay(fakeNow - 3600);
    CreateGameObject("Interstitial")->AddComponent<Interstitial>();
    h.Frames(1);
    EXPECT_TRUE(network->banners.empty());
    EXPECT_TRUE(network->interstitials.empty());
    EXPECT_EQ(network->interstitialShows, 0);
    // The interval restarts all the same.
    EXPECT_EQ(Prefs::GetString(Interstitial::INTERSTITIAL_LAST_PLAY),
              Interstitial::FormatTime(fakeNow));

    network->FireLoaded(Kind::Rewarded);
    a.button->Press();
    network->FireOpening();
    network->FireEarned();
    h.Frames(1);
    EXPECT_EQ(std::count(a.screen->calls.begin(), a.screen->calls.end(), "GetReward"), 1);
}

// One row of the truth table. Test mode alone switches to the test units; test mode with a test
// device keeps the live units and registers the device; the device flag without test mode changes
// nothing.
struct TestModeCase {
    bool testMode;
    bool testDevice;
    bool testUnits;   // the three units become the published test units
    bool registered;  // this device is registered for test adverts
};

class AdsTestMode : public AdsTest, public ::testing::WithParamInterface<TestModeCase> {};

TEST_P(AdsTestMode, PicksUnitsAndTestDevices) {
    const TestModeCase c = GetParam();
    MakeManager(false, c.testMode, c.testDevice);
    // The banner's height in world units depends on the camera's view, so this test gives
    // ShowBanner a main camera.
    auto* camera = CreateGameObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    CreateGameObject("Banner")->AddComponent<ShowBanner>();
    h.Frames(1);
    const AdSettings& s = AdSettings::Get();
    const AdUnits& units = c.testUnits ? s.test : s.android;
    ASSERT_EQ(network->rewarded.size(), 1u);
    ASSERT_EQ(network->interstitials.size(), 1u);
    ASSERT_EQ(network->banners.size(), 1u);
    EXPECT_EQ(network->rewarded[0]->unit, units.rewardedId);
    EXPECT_EQ(network->interstitials[0]->unit, units.interstitialId);
    EXPECT_EQ(network->banners[0]->unit, units.bannerId);
    // If both sets held the same id, the unit checks above couldn't tell which set was picked.
    EXPECT_NE(s.test.rewardedId, s.android.rewardedId);
    if (c.registered) {
        ASSERT_EQ(network->configurations.size(), 1u);
        EXPECT_EQ(network->configurations[0].testDeviceIds,
                  std::vector<std::string>{s.testDeviceId});
    } else {
        EXPECT_TRUE(network->configurations.empty());
    }
    // The three adverts were requested before initialization completed. The manager's flag follows
    // the completion callback, not the call that starts it.
    EXPECT_TRUE(network->initializeCalled);
    EXPECT_FALSE(AdMobManager::AdMobInitialized());
    network->CompleteInitialization();
    EXPECT_TRUE(AdMobManager::AdMobInitialized());
}

INSTANTIATE_TEST_SUITE_P(Ads, AdsTestMode,
                         ::testing::Values(TestModeCase{false, false, false, false},
                                           TestModeCase{false, true, false, false},
                                           TestModeCase{true, false, true, false},
                                           TestModeCase{true, true, false, true}),
                         [](const auto& param_info) {
                             // The two halves give the four rows four different names, such as
                             // TestModeWithDevice; a suite needs its names to be unique.
                             return std::string(param_info.param.testMode ? "TestMode" : "Live") +
                                    (param_info.param.testDevice ? "WithDevice" : "NoDevice");
                         });

TEST_F(AdsTest, TheFirstInterstitialAfterLaunchIsNeverShown) {
    MakeManager();
    h.Frames(1);
    network->FireLoaded(Kind::Interstitial);
    // An advert is loaded and a whole day has passed, so the launch flag is the one thing left to
    // stop the show. The skipped turn clears the flag and still stores the current time, which
    // makes the next interstitial wait a full interval.
    Interstitial::SetLastPlay(fakeNow - 86400);
    CreateGameObject("Interstitial")->AddComponent<Interstitial>();
    h.Frames(1);
    EXPECT_EQ(network->interstitialShows, 0);
    EXPECT_FALSE(Interstitial::firstStart);
    EXPECT_EQ(Prefs::GetString(Interstitial::INTERSTITIAL_LAST_PLAY),
              Interstitial::FormatTime(fakeNow));
}

// Seconds since the last interstitial, whether one is loaded, and how many shows are expected. The
// rows sit on both sides of the limit: 60 is not yet due, 61 is.
struct IntervalCase {
    int elapsed;
    bool loaded;
    int shows;
};

class AdsInterval : public AdsTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(AdsInterval, ShowsOnlyWhenMoreThanTheIntervalPassed) {
    const IntervalCase c = GetParam();
    MakeManager();
    h.Frames(1);
    if (c.loaded) network->FireLoaded(Kind::Interstitial);
    Interstitial::firstStart = false;
    const std::time_t last = fakeNow - c.elapsed;
    Interstitial::SetLastPlay(last);
    // The capture starts before the component exists, so it can't miss the line about the passed
    // time.
    LogCapture log;
    CreateGameObject("Interstitial")->AddComponent<Interstitial>()->_timeIntervalMinute = 1;
    h.Frames(1);
    EXPECT_TRUE(log.Contains("Interstitial: Time has passed: " + std::to_string(c.elapsed) +
                             ". Need Time 60"));
    EXPECT_EQ(network->interstitialShows, c.shows);
    // The comparison is strict. At 60 seconds the stored time stays at fakeNow - 60; at 61 it
    // becomes fakeNow, even in the row where nothing was loaded to show.
    const bool due = c.elapsed > 60;
    // A due advert restarts the interval whether or not one could be shown; one not loaded
    // is asked for instead.
    EXPECT_EQ(Prefs::GetString(Interstitial::INTERSTITIAL_LAST_PLAY),
              Interstitial::FormatTime(due ? fakeNow : last));
    // An interstitial still loading doesn't hold back a new request: in the 61-second row without
    // a load the list grows from one to two. A rewarded advert differs, as one still loading is
    // not asked for again.
    EXPECT_EQ(network->interstitials.size(), due && !c.loaded ? 2u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Ads, AdsInterval,
                         ::testing::Values(IntervalCase{60, true, 0}, IntervalCase{61, true, 1},
                                           IntervalCase{61, false, 0}),
                         [](const auto& param_info) {
                             // Gives After60sLoaded, After61sLoaded and After61sNotLoaded, so a
                             // failure names its row.
                             return "After" + std::to_string(param_info.param.elapsed) + "s" +
                                    (param_info.param.loaded ? "Loaded" : "NotLoaded");
                         });

TEST_F(AdsTest, AClosedInterstitialIsDestroyedAndTheNextOneLoads) {
    MakeManager();
    h.Frames(1);
    network->FireLoaded(Kind::Interstitial);
    // Called directly, the manager shows the advert although the launch flag is still set; that
    // rule belongs to the Interstitial component.
    AdMobManager::ShowInterstitialAd();
    EXPECT_EQ(network->interstitialShows, 1);
    network->FireClosed(Kind::Interstitial);
    // No frame runs after the close event, so the old advert is destroyed and the next one
    // requested inside the callback. The rewarded advert waits for the end of the frame instead.
    EXPECT_TRUE(network->interstitials[0]->destroyed);
    ASSERT_EQ(network->interstitials.size(), 2u);
    EXPECT_EQ(network->interstitials[1]->loads, 1);
    EXPECT_EQ(AdMobManager::Report().interstitialShown, 1);
}

class AdsPress : public AdsTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AdsPress, PressingARewardedButtonRestartsTheInterval) {
    const bool loaded = GetParam();
    MakeManager();
    Offer a = MakeOffer("Offer", false);
    h.Frames(1);
    if (loaded) network->FireLoaded(Kind::Rewarded);
    Interstitial::SetLastPlay(fakeNow - 30);
    // Moving the clock makes the expected time differ from the stored one: the press has to
    // replace 1'799'999'970 with 1'800'000'005. It does so even when there is no video to show.
    fakeNow += 5;
    a.button->Press();
    EXPECT_EQ(network->rewardedShows, loaded ? 1 : 0);
    EXPECT_EQ(Prefs::GetString(Interstitial::INTERSTITIAL_LAST_PLAY),
              Interstitial::FormatTime(fakeNow));
}

INSTANTIATE_TEST_SUITE_P(Ads, AdsPress, ::testing::Bool(), [](const auto& param_info) {
    return std::string(param_info.param ? "WithVideo" : "WithoutVideo");
});

TEST_F(AdsTest, AnUnreadableStoredTimeCountsAsEmptyAndTheSceneGoesOn) {
    MakeManager();
    h.Frames(1);
    network->FireLoaded(Kind::Interstitial);
    Interstitial::firstStart = false;
    // Not in the form that FormatTime writes, so the passed time counts as 0 and nothing is due.
    // Unlike an interval that is merely too short, this case overwrites the stored value with the
    // current time; otherwise no later start could find a time to count from.
    Prefs::SetString(Interstitial::INTERSTITIAL_LAST_PLAY, "23.12.2026 3:31 PM");
    LogCapture log;
    CreateGameObject("Interstitial")->AddComponent<Interstitial>();
    h.Frames(2);
    EXPECT_EQ(network->interstitialShows, 0);
    EXPECT_TRUE(log.Contains("Interstitial: Time has passed: 0. Need Time 60"));
    EXPECT_EQ(Prefs::GetString(Interstitial::INTERSTITIAL_LAST_PLAY),
              Interstitial::FormatTime(fakeNow));

    // The stored current time then counts as any other.
    fakeNow += 61;
    CreateGameObject("Interstitial")->AddComponent<Interstitial>();
    h.Frames(1);
    EXPECT_EQ(network->interstitialShows, 1);
}

TEST(InterstitialTime, ReadsBackWhatItWritesAndRefusesOtherForms) {
    const std::time_t t = 1'800'000'123;
    // The round trip keeps the seconds, so an interval measured from a stored time is exact.
    EXPECT_EQ(Interstitial::ParseTime(Interstitial::FormatTime(t)), t);
    // The whole text has to match: the list has an empty one, another field order, a month 13,
    // missing seconds and extra text at the end. Each must give an empty result, not a time read
    // in part.
    for (const char* bad : {"", "12/23/2026 03:31:00", "2026-13-01 00:00:00", "2026-01-01 10:00",
                            "2026-01-01 10:00:00 PM"})
        EXPECT_FALSE(Interstitial::ParseTime(bad).has_value()) << bad;
}

struct BannerCase {
    bool loads;
};

class AdsBanner : public AdsTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(AdsBanner, TheBottomObjectSitsOnTheBannerOrOnTheScreenEdge) {
    const bool loads = GetParam().loads;
    MakeManager();
    GameObject* cameraObject = CreateGameObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    // The camera height, the collider offset and the vertical scale are all uneven on purpose, so
    // leaving one out of the placement gives a wrong position. The view's bottom edge is 0.5 - 5 =
    // -4.5.
    cameraObject->transform()->SetPosition({0.0f, 0.5f, -10.0f});
    auto* camera = cameraObject->AddComponent<Camera>();
    camera->orthographicSize = 5.0f;
    CreateGameObject("Banner")->AddComponent<ShowBanner>();
    GameObject* bottom = CreateGameObject("Bottom");
    bottom->transform()->SetLocalScale({1.0f, 2.0f, 1.0f});
    bottom->transform()->SetPosition({0.7f, 3.0f, 0.0f});
    bottom->AddComponent<BoxCollider2D>(Vec2{2.0f, 1.0f}, Vec2{0.0f, 0.2f});
    bottom->AddComponent<MoveIfBannerLoaded>();
    h.Frames(1);
    ASSERT_EQ(network->banners.size(), 1u);
    const auto banner = network->banners[0];
    EXPECT_FALSE(banner->shown);  // hidden until it loads
    EXPECT_EQ(banner->adPosition, AdPosition::Bottom);
    EXPECT_EQ(banner->adSize.width, AdNetwork::kFullWidth);
    // A share of the viewport's height turned into world units: the view is 5 * 2 = 10 units tall,
    // so a viewport of 1000 gives 85 / 1000 * 10 * 0.95 = 0.8075. This height is reported before
    // the banner has loaded and drops to 0 if the load fails.
    const float expected =
        85.0f / static_cast<float>(Camera::ViewportHeight()) * 5.0f * 2.0f * 0.95f;
    EXPECT_FLOAT_EQ(AdMobManager::BannerSizeY(), expected);

    if (loads)
        network->FireLoaded(Kind::Banner);
    else
        network->FireFailedToLoad(Kind::Banner);
    const float above = loads ? expected : 0.0f;
    EXPECT_FLOAT_EQ(AdMobManager::BannerSizeY(), above);
    // The collider's bottom edge: position + (offset - height / 2) * scale.
    const Vec3 p = bottom->transform()->position();
    // The collider's bottom lies (0.2 - 0.5) * 2 = -0.6 from the object's position. After a failed
    // load the object therefore sits at y = -3.9, with that edge on the screen's at -4.5; a loaded
    // banner lifts it by the banner's height.
    EXPECT_NEAR(p.y + (0.2f - 0.5f) * 2.0f, 0.5f - 5.0f + above, 1e-5f);
    EXPECT_FLOAT_EQ(p.x, 0.7f);
    EXPECT_EQ(banner->shown, loads);
    // A failed banner is destroyed and the manager gives up its view, while a loaded one stays and
    // is shown.
    EXPECT_EQ(banner->destroyed, !loads);
    EXPECT_EQ(AdMobManager::BannerView() != nullptr, loads);
}

INSTANTIATE_TEST_SUITE_P(Ads, AdsBanner, ::testing::Values(BannerCase{true}, BannerCase{false}),
                         [](const auto& param_info) {
                             return std::string(param_info.param.loads ? "Loads" : "Fails");
                         });

// Hears the rewarded advert and leaves (or brings in another) while being told.
struct Ear : IAdMobRewardedListener {
    int loaded = 0;
    bool leaveOnLoad = false;
    // Added on every load event, so from the second event on AddListener is called for a listener
    // that already joined.
    Ear* bringIn = nullptr;
    void OnUserEarnedReward(RewardedAd*, const AdReward&) override {}
    void OnAdLoaded(RewardedAd*, const AdEventArgs&) override {
        ++loaded;
        if (leaveOnLoad) AdMobManager::RemoveListener(this);
        if (bringIn) AdMobManager::AddListener(bringIn);
    }
    void OnAdOpening(RewardedAd*, const AdEventArgs&) override {}
    void OnAdClosed(RewardedAd*, const AdEventArgs&) override {}
};

TEST_F(AdsTest, AListenerMayLeaveOrAddListenersWhileBeingNotified) {
    MakeManager();
    h.Frames(1);
    Ear leaver, stayer, late;
    leaver.leaveOnLoad = true;
    stayer.bringIn = &late;
    AdMobManager::AddListener(&leaver);
    AdMobManager::AddListener(&stayer);
    network->FireLoaded(Kind::Rewarded);
    EXPECT_EQ(leaver.loaded, 1);
    EXPECT_EQ(stayer.loaded, 1);
    EXPECT_EQ(late.loaded, 0);  // joined during the call: hears the next one
    // The second event shows the settled list: the leaver stays out, and the late listener hears
    // it once although it is being added again during the call.
    network->FireLoaded(Kind::Rewarded);
    EXPECT_EQ(leaver.loaded, 1);
    EXPECT_EQ(stayer.loaded, 2);
    EXPECT_EQ(late.loaded, 1);
    // The listeners live on this test's stack and the manager holds their addresses, so they must
    // leave before the test returns; TearDown would come too late. The leaver has already removed
    // itself.
    AdMobManager::RemoveListener(&stayer);
    AdMobManager::RemoveListener(&late);
}

TEST_F(AdsTest, ARewardedButtonWithoutAScreenRemovesItsObject) {
    GameObject* lone = CreateGameObject("Lone");
    lone->AddComponent<Button>();
    lone->AddComponent<RewardedBtn>();
    // The Ref turns false once the object is destroyed, whereas the plain pointer could no longer
    // be used to ask.
    const Ref<GameObject> ref(lone);
    h.Frames(1);
    EXPECT_FALSE(ref);
}

// The desktop network on the headless clock, pumped between frames as the application does.
class DesktopAdsTest : public AdsTest {
  protected:
    void SetUp() override {
        // The base installs the scripted network, which the desktop one then replaces. The
        // inherited network member stays set but gets no requests from managers made afterwards.
        AdsTest::SetUp();
        DesktopAdSettings s;
        s.loadDelaySeconds = 1.0f;
        s.videoSeconds = 5.0f;
        s.skippable = true;
        s.seed = 7;
        desktop = std::make_shared<DesktopAdNetwork>(s);
        AdNetwork::Install(desktop);
    }
    void TearDown() override {
        // Drops the fixture's share first; the base then uninstalls the network.
        desktop.reset();
        AdsTest::TearDown();
    }
    void Run(double seconds) {
        const double end = Time::unscaledTime() + seconds - 1e-9;
        while (Time::unscaledTime() < end) {
            // This pumps the desktop member, not the installed network. A test that installs
            // another one must also assign it to desktop, or the new network would never advance.
            desktop->Pump(Time::kHeadlessFrame);
            h.Frames(1);
        }
    }
    void Tap(Rect r) {
        // The middle of the rectangle: {100, 200, 40, 20} is tapped at (120, 210). Press and
        // release then get separate frames.
        const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        Input::FeedPointerDown(centre);
        Run(1.0 / 60.0);
        Input::FeedPointerUp(centre);
        Run(1.0 / 60.0);
    }
    int Rewards(const OfferScreen* s) const {
        return static_cast<int>(std::count(s->calls.begin(), s->calls.end(), "GetReward"));
    }
    std::shared_ptr<DesktopAdNetwork> desktop;
};

TEST_F(DesktopAdsTest, LoadsAfterTheDelayAndRewardsOnlyAVideoWatchedToTheEnd) {
    MakeManager();
    Offer a = MakeOffer("Offer", false);
    // The load delay is 1 second, so the checks stand at 0.9 and 1.1 seconds, on either side of
    // it.
    Run(0.9);
    EXPECT_FALSE(AdMobManager::RewardedIsReady());
    Run(0.2);
    ASSERT_TRUE(AdMobManager::RewardedIsReady());

    // Skipped early: no reward, and the game below got no touch.
    a.button->Press();
    Run(1.0 / 60.0);
    AdScreenInfo info;
    ASSERT_TRUE(desktop->ScreenShown(&info));
    EXPECT_TRUE(info.rewarded);
    EXPECT_FALSE(info.closeEnabled);
    Tap(info.closeButton);  // disabled during the countdown
    EXPECT_TRUE(desktop->ScreenShown(nullptr));
    // While the advert screen is up it takes the pointer: a touch on its button or elsewhere
    // doesn't reach the game's input. Closing the screen must release that capture, which is
    // checked after the skip.
    EXPECT_FALSE(Input::PointerPressed());
    Input::FeedPointerDown({270.0f, 1800.0f / 2.0f});
    Run(1.0 / 60.0);
    EXPECT_FALSE(Input::PointerPressed());
    EXPECT_FALSE(Input::PointerHeld());
    Input::FeedPointerUp({270.0f, 1800.0f / 2.0f});
    ASSERT_TRUE(desktop->ScreenShown(&info));
    ASSERT_TRUE(info.skipOffered);
    Tap(info.skipButton);
    EXPECT_FALSE(desktop->ScreenShown(nullptr));
    EXPECT_FALSE(Input::PointerCaptured());
    // The next load starts from the skip: 0.5 seconds later it isn't ready, and 0.6 more pass the
    // 1-second delay.
    Run(0.5);
    EXPECT_EQ(Rewards(a.screen), 0);
    EXPECT_FALSE(AdMobManager::RewardedIsReady());
    Run(0.6);
    ASSERT_TRUE(AdMobManager::RewardedIsReady());  // the next one loaded after the delay

    // Watched to the end: the close button enables and the reward arrives once.
    a.button->Press();
    // Against a 5-second video, 4.9 leaves the close button disabled and 5.1 enables it. The
    // reward comes at that moment, with the screen still open; it doesn't wait for the close tap.
    Run(4.9);
    ASSERT_TRUE(desktop->ScreenShown(&info));
    EXPECT_FALSE(info.closeEnabled);
    EXPECT_EQ(Rewards(a.screen), 0);
    Run(0.2);
    ASSERT_TRUE(desktop->ScreenShown(&info));
    EXPECT_TRUE(info.closeEnabled);
    EXPECT_EQ(Rewards(a.screen), 1);
    Tap(info.closeButton);
    EXPECT_FALSE(desktop->ScreenShown(nullptr));
    Run(1.5);
    EXPECT_EQ(Rewards(a.screen), 1);
    EXPECT_TRUE(AdMobManager::RewardedIsReady());
    // The skipped video counts as shown but not as earned.
    EXPECT_EQ(AdMobManager::Report().rewardedShown, 2);
    EXPECT_EQ(AdMobManager::Report().rewardedEarned, 1);
}

TEST_F(DesktopAdsTest, AnEmptyFillRateNeverLoads) {
    DesktopAdSettings s;
    s.fillRate = 0.0f;
    // Replaces the network from SetUp before the manager exists, so the manager's first request
    // already goes to the one that has nothing to offer. The later press must then open no screen.
    desktop = std::make_shared<DesktopAdNetwork>(s);
    AdNetwork::Install(desktop);
    MakeManager();
    Offer a = MakeOffer("Offer", false);
    Run(3.0);
    EXPECT_FALSE(AdMobManager::RewardedIsReady());
    a.button->Press();
    Run(0.1);
    EXPECT_FALSE(desktop->ScreenShown(nullptr));
}

}  // namespace
}  // namespace bw
