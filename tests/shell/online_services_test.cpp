// The games-service sign-in, the cloud account link and the rating window, with their local
// stand-ins answering by the settings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/LeagueSO.h"
#include "characters/LeaguesData.h"
#include "characters/PersonSO.h"
#include "characters/ResetProgress.h"
#include "characters/StateGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/services/Browser.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "scenes/Scenes.h"
#include "shell/LoadScene.h"
#include "shell/PrivacyPolicy.h"
#include "shell/online/FirebaseManager.h"
#include "shell/online/GoogleButton.h"
#include "shell/online/OnlineSettings.h"
#include "shell/online/PlayGameServicesManager.h"
#include "shell/online/RateUs.h"
#include "support/Harness.h"
#include "support/ScriptedAnalyticsSink.h"

namespace bw {
namespace {

// Runs the services against a private copy of the settings. SetUp installs a pointer to settings_,
// so a test can change an answer by writing to the member at any later point, even between the
// cases of a loop.
class OnlineServicesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // With consent already stored, the preload scene raises no privacy panel and needs no tap.
        Prefs::SetInt(PrivacyPolicy::kPrefKey, 1);
        // The manager keeps static state that outlives a test, so it is forgotten on the way in
        // and again on the way out.
        PlayGameServicesManager::ForgetForTests();
        settings_ = OnlineSettings::Get();
        // Half a second for the sign-in plus half a second for the link makes about one second,
        // which is why tests that expect success wait only two.
        settings_.signInSeconds = 0.5f;
        settings_.cloudLinkSeconds = 0.5f;
        settings_.signInTimeoutSeconds = 3.0f;
        // The copy above is taken first, so values not changed here stay as Get() returned them.
        OnlineSettings::OverrideForTests(&settings_);
    }
    void TearDown() override {
        // The override points into this fixture, so it has to go before settings_ is destroyed.
        OnlineSettings::OverrideForTests(nullptr);
        PlayGameServicesManager::ForgetForTests();
    }
    // Collects the first parameter's value of each sign-in event in order. Comparing the whole
    // vector therefore checks the number of reports as well as their text.
    std::vector<std::string> SignInResults() const {
        std::vector<std::string> out;
        for (const auto& e : sink_.Named("player_sign_in_google_play"))
            out.push_back(e.params.at(0).second);
        return out;
    }

    // Members are destroyed in reverse order, so the harness declared first outlives the sink and
    // the settings.
    test::Harness h_;
    test::ScriptedAnalyticsSink sink_;
    OnlineSettings settings_;
};

// Whatever the stand-in answers, the start scene keeps running its frames through the
// attempt and the services stay with the game across the scene load.
TEST_F(OnlineServicesTest, SignInSucceedsFailsOrTimesOutWhileTheGamePlaysOn) {
    struct Case {
        EServiceAnswer answer;
        const char* result;
        bool signedIn;
    };
    const Case cases[] = {{EServiceAnswer::Success, "success", true},
                          {EServiceAnswer::Fail, "fail", false},
                          {EServiceAnswer::Timeout, "fail", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Each case starts from a forgotten manager and an empty sink, otherwise the earlier
        // case's events would add to the counts below.
        PlayGameServicesManager::ForgetForTests();
        sink_.Clear();
        settings_.signIn = c.answer;
        h_.Load(kScenePreload);
        PlayGameServicesManager* games = PlayGameServicesManager::CreateService();
        FirebaseManager* cloud = FirebaseManager::CreateService();
        // No call asks for a sign-in: creating the service is enough. Two frames are far shorter
        // than the half second set for the answer, so the attempt must still be running.
        h_.Frames(2);
        EXPECT_TRUE(games->Authenticating());
        // The scene changes in the middle of the attempt. The pointers taken before the load are
        // used after it, so both service objects have to survive it.
        h_.Load(kSceneStart);
        const int64_t before = Time::frameCount();
        // 3.0 + 1.0 gives four seconds, one more than the limit, so even the timeout case has
        // ended. More than 200 frames in that time means over 50 a second, which shows that the
        // attempt does not hold up the loop.
        h_.Seconds(settings_.signInTimeoutSeconds + 1.0);
        EXPECT_GT(Time::frameCount(), before + 200);
        ASSERT_TRUE(PlayGameServicesManager::IsInitialized());
        EXPECT_FALSE(games->Authenticating());
        EXPECT_EQ(games->Authenticated(), c.signedIn);
        EXPECT_EQ(SignInResults(), std::vector<std::string>{c.result});
        EXPECT_EQ(cloud->IsAuthenticated(), c.signedIn) << "linked only after a sign-in";
        EXPECT_EQ(sink_.Count("sign_up_method", "user"), c.signedIn ? 1 : 0);
        EXPECT_EQ(h_.scene().buildIndex(), kSceneStart);
        // The services survive scene loads, so the test removes them itself and runs a frame
        // before the next case creates its own.
        Destroy(games->gameObject());
        Destroy(cloud->gameObject());
        h_.Frames(1);
    }
}

TEST_F(OnlineServicesTest, AFailedOrTimedOutCloudLinkLeavesTheGamesServiceSignedIn) {
    // Only the link's answer changes. The sign-in keeps the answer copied in SetUp, which has to
    // be a success for the first check below to hold.
    for (EServiceAnswer answer : {EServiceAnswer::Fail, EServiceAnswer::Timeout}) {
        PlayGameServicesManager::ForgetForTests();
        sink_.Clear();
        settings_.cloudLink = answer;
        PlayGameServicesManager* games = PlayGameServicesManager::CreateService();
        FirebaseManager* cloud = FirebaseManager::CreateService();
        // 3.0 * 2 + 1.0 gives seven seconds: room for two full limits in a row, plus one to spare.
        h_.Seconds(settings_.signInTimeoutSeconds * 2 + 1.0);
        EXPECT_TRUE(games->Authenticated());
        EXPECT_FALSE(cloud->Linking());
        EXPECT_FALSE(cloud->IsAuthenticated());
        // The user id is reported for a completed link only, so a failed one must leave no trace
        // of it.
        EXPECT_EQ(sink_.Count("user_id", "user"), 0);
        Destroy(games->gameObject());
        Destroy(cloud->gameObject());
        h_.Frames(1);
    }
}

TEST_F(OnlineServicesTest, TheButtonSignsOutAndInAgainAndTheCloudLinksAgain) {
    PlayGameServicesManager* games = PlayGameServicesManager::CreateService();
    FirebaseManager* cloud = FirebaseManager::CreateService();
    h_.Seconds(2.0);
    ASSERT_TRUE(cloud->IsAuthenticated());

    GameObject* go = CreateGameObject("GoogleButton");
    // The checks read the sprite through button->image(), so the object gets its Image before the
    // button component.
    go->AddComponent<Image>("");
    auto* button = go->AddComponent<GoogleButton>("in", "out");
    h_.Frames(1);
    EXPECT_EQ(sink_.Count("settings_visited"), 1);
    EXPECT_EQ(button->image()->sprite(), "in");

    // No frame runs between this press and the checks: the sprite, the event and the loss of the
    // cloud link all follow within the call.
    button->OnSignButton();
    EXPECT_EQ(button->image()->sprite(), "out");
    EXPECT_EQ(sink_.Count("player_sign_out"), 1);
    EXPECT_FALSE(cloud->IsAuthenticated());

    button->OnSignButton();
    button->OnSignButton();  // ignored while the attempt runs
    h_.Seconds(2.0);
    EXPECT_EQ(button->image()->sprite(), "in");
    // One success comes from the automatic sign-in and one from the button. Had the extra press
    // counted, the list or the final state would differ.
    EXPECT_EQ(SignInResults(), (std::vector<std::string>{"success", "success"}));
    EXPECT_TRUE(cloud->IsAuthenticated());
    EXPECT_EQ(sink_.Count("user_id", "user"), 2);
    for (const auto& e : sink_.Named("user_id", "user"))
        EXPECT_EQ(e.params.at(0).second, settings_.cloudUserId);
    Destroy(games->gameObject());
    Destroy(cloud->gameObject());
}

class RateUsTest : public OnlineServicesTest {
  protected:
    void SetUp() override {
        // The base assigns settings_ as a whole, so it runs first; a list set before it would be
        // overwritten.
        OnlineServicesTest::SetUp();
        league_ = StateGame::data()->leagues[0];
        // The first league's second and fourth characters, named as the league names them.
        settings_.rateAfter = {"characters/neighbours/Darlene", "characters/neighbours/Brenda"};
        // The tests address the characters by index, so these checks stop them early if the
        // league's order no longer matches the listed names.
        ASSERT_EQ(league_->persons[1]->assetName, "Darlene");
        ASSERT_EQ(league_->persons[3]->assetName, "Brenda");
        // Records each address instead of opening a browser. The callback captures the fixture, so
        // TearDown has to remove it while the fixture still exists.
        Browser::SetBackend([this](const std::string& url) {
            opened_.push_back(url);
            return true;
        });
    }
    void TearDown() override {
        Browser::SetBackend(nullptr);
        OnlineServicesTest::TearDown();
    }
    // The window's scene opening with this opponent current: whether the window opened.
    RateUs* Visit(int person) {
        // The opponent is set before the component exists, because the window decides whether to
        // open during its first frame.
        StateGame::SetOpponent(league_->persons[person], league_);
        // Each visit replaces the previous window, so a RateUs pointer from an earlier call must
        // not be used after the next one.
        if (window_) Destroy(window_);
        window_ = CreateGameObject("RateUs");
        auto* rate = window_->AddComponent<RateUs>();
        h_.Frames(1);
        return rate;
    }
    std::shared_ptr<LeagueSO> league_;
    std::vector<std::string> opened_;
    GameObject* window_ = nullptr;
};

TEST_F(RateUsTest, OpensOncePerListedOpponent) {
    EXPECT_FALSE(Visit(0)->IsOpen()) << "not listed";
    EXPECT_TRUE(Visit(1)->IsOpen());
    // The mark is stored on opening, not on an answer: no button has been pressed yet, and the
    // next visit already stays closed.
    EXPECT_EQ(Prefs::GetInt(league_->persons[1]->name + "_IsShow", 0), 1);
    EXPECT_FALSE(Visit(1)->IsOpen()) << "shown before";
    RateUs* later = Visit(3);
    EXPECT_TRUE(later->IsOpen());
    later->OnBtnCancel();
    EXPECT_FALSE(later->IsOpen());
    EXPECT_FALSE(Visit(3)->IsOpen());
    // Visits to 1 and 3 opened the window once each, which makes two; the three other visits add
    // nothing.
    EXPECT_EQ(sink_.Count("rate_game_show_window"), 2);
    EXPECT_EQ(sink_.Count("rate_game_later_clicked"), 1);
    EXPECT_TRUE(opened_.empty());
}

TEST_F(RateUsTest, RateOpensTheStoreAndEndsTheWindowUntilAProgressReset) {
    RateUs* rate = Visit(1);
    ASSERT_TRUE(rate->IsOpen());
    rate->OnBtnRate();
    EXPECT_FALSE(rate->IsOpen());
    EXPECT_EQ(Prefs::GetInt("IsRate", 0), 1);
    EXPECT_EQ(opened_, std::vector<std::string>{settings_.storeUrl});
    EXPECT_EQ(sink_.Count("rate_game_rate_clicked"), 1);
    // Opponent 3 is listed and was not shown before, so only the stored IsRate can keep the window
    // closed here.
    EXPECT_FALSE(Visit(3)->IsOpen()) << "rated: never again";

    ResetProgress::OnResetAction.Invoke();
    // The default of 1 makes a missing key fail: the reset has to store a zero. The opening after
    // it shows that opponent 1's shown mark is gone too.
    EXPECT_EQ(Prefs::GetInt("IsRate", 1), 0);
    EXPECT_TRUE(Visit(1)->IsOpen());
}

TEST_F(RateUsTest, AStoreAddressThatIsNotAWebPageIsNotOpened) {
    settings_.storeUrl = "file:///etc/passwd";
    Visit(1)->OnBtnRate();
    // The backend records each call it gets, so an empty list means the address was refused before
    // reaching it.
    EXPECT_TRUE(opened_.empty());
}

TEST_F(RateUsTest, TheStartScreenShowsTheWindowAfterAListedOpponentAndLaterClosesIt) {
    OnlineSettings::OverrideForTests(nullptr);  // the shipped list
    ASSERT_EQ(OnlineSettings::Get().rateAfter.front(), "characters/neighbours/Darlene");
    // Looks the window up afresh at each call, since each scene load builds a new canvas and an
    // older pointer would be stale.
    auto window = [this] {
        GameObject* canvas = h_.engine().Find("RateCanvas");
        return canvas ? canvas->GetComponent<RateUs>() : nullptr;
    };
    h_.Load(kSceneStart);
    h_.Frames(2);
    ASSERT_NE(window(), nullptr);
    EXPECT_FALSE(window()->IsOpen()) << "the first opponent is not listed";

    // The campaign moved on: the first one beaten, the second one next.
    league_->persons[0]->defeated = true;
    StateGame::SetOpponent(league_->persons[1], league_);
    // The first visit opens the window and stores the shown mark; the second loads the same scene
    // with the same opponent and must find it closed.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        h_.Load(kSceneStart);
        h_.Frames(2);
        ASSERT_EQ(StateGame::opponent()->personData, league_->persons[1]);
        ASSERT_NE(window(), nullptr);
        EXPECT_EQ(window()->IsOpen(), visit == 0);
        // Find returns null for the button while the window is hidden, so the lookup doubles as a
        // visibility check.
        EXPECT_EQ(h_.engine().Find("LaterBtn") != nullptr, visit == 0) << "shown or hidden";
        if (visit == 0) h_.engine().Find("LaterBtn")->GetComponent<Button>()->Press();
        EXPECT_FALSE(window()->IsOpen());
    }
    EXPECT_EQ(sink_.Count("rate_game_show_window"), 1);
    EXPECT_EQ(sink_.Count("rate_game_later_clicked"), 1);
}

// Esc answers the window as Later does, and only a second Esc leaves the game.
TEST_F(RateUsTest, EscOnTheStartScreenClosesTheWindowAsLater) {
    OnlineSettings::OverrideForTests(nullptr);
    league_->persons[0]->defeated = true;
    StateGame::SetOpponent(league_->persons[1], league_);
    h_.Load(kSceneStart);
    h_.Frames(2);
    GameObject* canvas = h_.engine().Find("RateCanvas");
    ASSERT_NE(canvas, nullptr);
    RateUs* window = canvas->GetComponent<RateUs>();
    ASSERT_TRUE(window->IsOpen());
    // The key is held for one whole frame and released in the next, so this counts as a single
    // press.
    Input::FeedKey(Key::Escape, true);
    h_.Frames(1);
    Input::FeedKey(Key::Escape, false);
    h_.Frames(1);
    EXPECT_FALSE(window->IsOpen());
    EXPECT_FALSE(Input::QuitRequested()) << "the window closes, not the game";
    EXPECT_EQ(sink_.Count("rate_game_later_clicked"), 1);
}

}  // namespace
}  // namespace bw
