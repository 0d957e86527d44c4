// More call sites reporting through the event table: the terms link, the progress reset, the
// second chance, the avatar's death and the interstitial.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "avatar/PlayerDeath.h"
#include "avatar/SecondChance.h"
#include "characters/LeagueSO.h"
#include "characters/LeaguesData.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "economy/WalletControls.h"
#include "platform/core/GameObject.h"
#include "platform/services/Browser.h"
#include "platform/storage/Prefs.h"
#include "shell/PrivacyPolicy.h"
#include "shell/ads/AdMobManager.h"
#include "shell/online/FacebookManager.h"
#include "support/Harness.h"
#include "support/ScriptedAdNetwork.h"
#include "support/ScriptedAnalyticsSink.h"

namespace bw {
namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Sets up a player and a different opponent from the first league, which therefore needs at least
// three persons. The tests then trigger one call site each and compare what reached the sink,
// parameters included.
class CallSiteEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::SetInt(PrivacyPolicy::kPrefKey, 1);
        FacebookManager::Init();
        const auto& league = StateGame::data()->leagues[0];
        opponent_ = league->persons[2];
        StateGame::SetPlayer(league->persons[0], league);
        StateGame::SetOpponent(opponent_, league);
    }
    Params Opponent() const { return {{"Fight_Opponent", opponent_->name}}; }
    // Members are built in this order and destroyed in reverse, so the sink exists only while the
    // harness does.
    test::Harness h_;
    test::ScriptedAnalyticsSink sink_;
    std::shared_ptr<PersonSO> opponent_;
};

TEST_F(CallSiteEvents, TheTermsLinkReportsItsClick) {
    // The stub reports success without opening a real page. It is static, so it is taken out again
    // before the test ends.
    Browser::SetBackend([](const std::string&) { return true; });
    auto* policy = CreateGameObject("PrivacyPolicy")->AddComponent<PrivacyPolicy>();
    policy->OnTerms();
    Browser::SetBackend(nullptr);
    EXPECT_EQ(sink_.Count("terms_linck_clicked"), 1);
}

TEST_F(CallSiteEvents, TheProgressResetReportsTheRestart) {
    ResetProgressBtn::OnReset();
    EXPECT_EQ(sink_.Count("settings_restart_game"), 1);
    // The reset sends two events, a plain one and one of the social kind, which is counted and
    // looked up by its kind as well as its name.
    ASSERT_EQ(sink_.Count("Restart", "social"), 1);
    EXPECT_EQ(sink_.Named("Restart", "social")[0].params, (Params{{"Restart", ""}}));
}

TEST_F(CallSiteEvents, TheSecondChanceTakenOrSkippedNamesTheOpponent) {
    // Called before the panel's first frame, where it removes itself without a ready advert.
    auto* taken = CreateGameObject("SecondChance")->AddComponent<SecondChance>();
    taken->GetReward();
    ASSERT_EQ(sink_.Count("second_chance_take_rewarded_ad"), 1);
    EXPECT_EQ(sink_.Named("second_chance_take_rewarded_ad")[0].params, Opponent());
    ASSERT_EQ(sink_.Count("Second chance", "social"), 1);
    EXPECT_EQ(sink_.Named("Second chance", "social")[0].params,
              (Params{{"Second chance", opponent_->name}}));
    // Lets the first panel finish its frame and go before a second one is made.
    h_.Frames(1);

    auto* skipped = CreateGameObject("SecondChance")->AddComponent<SecondChance>();
    skipped->OnBtnSkip();
    ASSERT_EQ(sink_.Count("second_chance_skip"), 1);
    EXPECT_EQ(sink_.Named("second_chance_skip")[0].params, Opponent());
}

TEST_F(CallSiteEvents, TheAvatarsDeathSendsTheSocialEvent) {
    auto* death = CreateGameObject("Player")->AddComponent<PlayerDeath>();
    // The component gets its first frame before Die is called, so its start-up has already run.
    h_.Frames(1);
    death->Die(false);
    ASSERT_EQ(sink_.Count("Death", "social"), 1);
    EXPECT_EQ(sink_.Named("Death", "social")[0].params, (Params{{"Death", opponent_->name}}));
}

TEST_F(CallSiteEvents, AnInterstitialShownIsReported) {
    // The manager keeps static state, so it is forgotten both before and after the test. The
    // scripted network has to be installed before the manager is created, as the manager is to
    // work with this one.
    AdMobManager::ForgetForTests();
    auto network = test::ScriptedAdNetwork::Install();
    {
        AwakeBatch batch;
        CreateGameObject("AdMobManager")->AddComponent<AdMobManager>();
        batch.End();
    }
    h_.Frames(1);
    AdMobManager::ShowInterstitialAd();
    // Asking for an advert is not enough: the event may only follow one that was loaded and shown.
    EXPECT_EQ(sink_.Count("interstitial_ad_show"), 0) << "nothing was loaded";
    network->FireLoaded(test::ScriptedAdNetwork::Kind::Interstitial);
    AdMobManager::ShowInterstitialAd();
    EXPECT_EQ(sink_.Count("interstitial_ad_show"), 1);
    // The network is removed too, so that later tests do not inherit the scripted one.
    AdNetwork::Install(nullptr);
    AdMobManager::ForgetForTests();
}

}  // namespace
}  // namespace bw
