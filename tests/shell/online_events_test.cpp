// The analytics table, consent, the full reset and the call sites that report through it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "avatar/PlayerDeath.h"
#include "characters/LeagueSO.h"
#include "characters/LeaguesData.h"
#include "characters/OpponentController.h"
#include "characters/PersonSO.h"
#include "characters/ResetProgress.h"
#include "characters/StateGame.h"
#include "platform/core/GameObject.h"
#include "platform/services/Analytics.h"
#include "platform/storage/Prefs.h"
#include "shell/Analytics.h"
#include "shell/PrivacyPolicy.h"
#include "shell/online/FacebookManager.h"
#include "shell/online/FirebaseCustomEvents.h"
#include "support/Harness.h"
#include "support/ScriptedAnalyticsSink.h"
#include "support/TestFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;
using E = FirebaseCustomEvents;
using Params = std::vector<std::pair<std::string, std::string>>;

// Writes the stored consent directly. Accepting through PrivacyPolicy::OnOk would also report
// terms_accepted and upset the tests that count events.
void GiveConsent() {
    Prefs::SetInt(PrivacyPolicy::kPrefKey, 1);
}

// One line of the table: a call that reports, and the event it must produce. The parameters are a
// vector of pairs, so their order is compared along with their contents.
struct TableRow {
    std::function<void()> report;
    const char* name;
    Params params;
};

// Runs each reporting function once with fixed arguments and compares the whole event. Names and
// parameter keys are written out as literals, so a change of spelling on either side fails here.
TEST(AnalyticsTable, EveryEventCarriesItsNameAndParameters) {
    test::Harness h;
    test::ScriptedAnalyticsSink sink;
    // Needed before any report: without stored consent the events do not get as far as the sink.
    GiveConsent();
    const std::string o = "Fight_Opponent";
    // Parameter values are text whatever the argument's type: -12 arrives as "-12", and a bool
    // becomes "success" or "fail" for the sign-in but "On" or "Off" for the settings.
    const TableRow rows[] = {
        {[] { E::LogTermsAccepted(); }, "terms_accepted", {}},
        {[] { E::LogTermsLinkClicked(); }, "terms_linck_clicked", {}},
        {[] { E::LogFightStart("Gus"); }, "fight_start", {{o, "Gus"}}},
        {[] { E::LogFightWin("Gus"); }, "fight_win", {{o, "Gus"}}},
        {[] { E::LogFightLose("Gus"); }, "fight_lose", {{o, "Gus"}}},
        {[] { E::LogFightRestart("Gus"); }, "fight_restart", {{o, "Gus"}}},
        {[] { E::LogPlayerDeath("Gus", "Bottom_Death"); },
         "player_death",
         {{o, "Gus"}, {"Player_Death_Type", "Bottom_Death"}}},
        {[] { E::LogSecondChanceTake("Gus"); }, "second_chance_take_rewarded_ad", {{o, "Gus"}}},
        {[] { E::LogSecondChanceSkip("Gus"); }, "second_chance_skip", {{o, "Gus"}}},
        {[] { E::LogLevelRewardClaim("Gus"); }, "level_reward_claim_x1", {{o, "Gus"}}},
        {[] { E::LogLevelRewardClaimX2("Gus"); },
         "level_reward_claim_x2_rewarded_ad",
         {{o, "Gus"}}},
        {[] { E::LogPlayerSignInGooglePlay(true); },
         "player_sign_in_google_play",
         {{"Result", "success"}}},
        {[] { E::LogPlayerSignInGooglePlay(false); },
         "player_sign_in_google_play",
         {{"Result", "fail"}}},
        {[] { E::LogPlayerSignOut(); }, "player_sign_out", {}},
        {[] { E::LogPlayerShareResult(); }, "player_share_result", {}},
        {[] { E::LogCharacterChange("Bea", "Noah"); },
         "character_change",
         {{"Current_Character", "Bea"}, {"New_Character", "Noah"}}},
        {[] { E::LogCharacterBuyNewCurrency("Noah"); },
         "character_buy_new_by_spend_currency",
         {{"New_Character", "Noah"}}},
        {[] { E::LogCharacterBuyNewRewarded("Noah"); },
         "character_buy_new_by_rewarded_ad",
         {{"New_Character", "Noah"}}},
        {[] { E::LogCharacterUpgrade("Bea", 5); },
         "character_upgrade",
         {{"Current_Character", "Bea"}, {"Addition_to_Start_Likes", "5"}}},
        {[] { E::LogCharacterUpgradeRewarded("Bea", -12); },
         "character_upgrade_by_rewarded_ad",
         {{"Current_Character", "Bea"}, {"Addition_to_Start_Likes", "-12"}}},
        {[] { E::LogAchievementsVisited(); }, "achievements_visited", {}},
        {[] { E::LogAchievementCompleted("Hater"); },
         "achievement_completed",
         {{"Achievement_Name", "Hater"}}},
        {[] { E::LogAchievementGetReward("Hater"); },
         "achievement_reward_claimed",
         {{"Achievement_Name", "Hater"}}},
        {[] { E::LogSettingsVisited(); }, "settings_visited", {}},
        {[] { E::LogSettingsSoundToggle(false); }, "settings_toggle_sound", {{"Result", "Off"}}},
        {[] { E::LogSettingsMusicToggle(true); }, "settings_toggle_music", {{"Result", "On"}}},
        {[] { E::LogSettingsVibrationToggle(false); },
         "settings_toggle_vibration",
         {{"Result", "Off"}}},
        {[] { E::LogSettingsRestartGame(); }, "settings_restart_game", {}},
        {[] { E::LogComboClicked(); }, "combo_screen_visited", {}},
        {[] { E::LogComboBuyExtraLikeDislike(); }, "combo_spend_currency_extra_like", {}},
        {[] { E::LogComboBuyTouchesToApply(); }, "combo_spend_currency_touches_to_apply", {}},
        {[] { E::LogRateGameShowWindow(); }, "rate_game_show_window", {}},
        {[] { E::LogRateGameRateClicked(); }, "rate_game_rate_clicked", {}},
        {[] { E::LogRateGameLaterClicked(); }, "rate_game_later_clicked", {}},
        {[] { E::LogSpinRouletteClicked(); }, "spin_roulette_clicked", {}},
        {[] { E::LogSpinRouletteFreeSpin(); }, "spin_roulette_free_spin", {}},
        {[] { E::LogSpinRouletteRewardedSpin(); }, "spin_roulette_spin_rewarded_ad", {}},
        {[] { E::LogInterstitialShow(); }, "interstitial_ad_show", {}},
    };
    for (const TableRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Empties the sink before each report, so a count of one belongs to this row alone.
        sink.Clear();
        row.report();
        // Asserted because the lines below read element 0. One row with the wrong count therefore
        // ends the whole test, and the trace above names it.
        ASSERT_EQ(sink.events().size(), 1u);
        EXPECT_EQ(sink.events()[0].kind, "analytics");
        EXPECT_EQ(sink.events()[0].name, row.name);
        EXPECT_EQ(sink.events()[0].params, row.params);
    }
}

// Social events need the service to be started as well as consent. With consent already given, the
// first event can only be held back by the service.
TEST(AnalyticsTable, SocialEventsCarryOneParameterNamedAfterTheEvent) {
    test::Harness h;
    test::ScriptedAnalyticsSink sink;
    GiveConsent();
    // Whether the service has started is static state, so an earlier test may have left it on;
    // this puts it back.
    FacebookManager::ForgetForTests();
    FacebookManager::Event("Death", "Gus");
    EXPECT_TRUE(sink.events().empty()) << "the social service has not started";

    GameObject* go = CreateGameObject("FacebookManager");
    go->AddComponent<FacebookManager>();
    // No frame has run yet: adding the component is enough to start the service.
    ASSERT_TRUE(FacebookManager::IsInitialized());
    FacebookManager::Event("Death", "Gus");
    FacebookManager::Event("Turned off the music", "");
    ASSERT_EQ(sink.events().size(), 2u);
    EXPECT_EQ(sink.events()[0].kind, "social");
    EXPECT_EQ(sink.events()[0].name, "Death");
    EXPECT_EQ(sink.events()[0].params, (Params{{"Death", "Gus"}}));
    // An empty value is still sent as a parameter and not left out.
    EXPECT_EQ(sink.events()[1].params, (Params{{"Turned off the music", ""}}));
}

TEST(AnalyticsConsent, NothingBeforeTheTermsAreAcceptedAndEverythingAfter) {
    test::Harness h;
    // The service is started first, so only the missing consent can hold back the social event
    // below.
    FacebookManager::Init();
    LocalAnalyticsSink local(h.dataDir());
    shell_analytics::Install(&local);
    E::LogFightStart("Gus");
    FacebookManager::Event("Death", "Gus");
    E::LogTermsLinkClicked();
    // Forces out whatever the sink may be holding, so the zero counts and the missing file cannot
    // be put down to writes still waiting.
    local.Flush();
    EXPECT_EQ(local.Counts().written, 0);
    // Nothing counted as dropped either: the events are stopped before they reach the sink, not
    // refused by it.
    EXPECT_EQ(local.Counts().dropped, 0);
    EXPECT_FALSE(fs::exists(local.LogFile())) << "nothing written before consent";

    // The accept button itself is the first event after consent.
    GameObject* panel = CreateGameObject("PrivacyPolicy");
    auto* policy = panel->AddComponent<PrivacyPolicy>();
    policy->OnOk();
    E::LogFightStart("Gus");
    FacebookManager::Event("Death", "Gus");
    local.Flush();
    // Three are terms_accepted, fight_start and Death. The events reported before consent are
    // neither kept nor sent later, or the count would be six.
    EXPECT_EQ(local.Counts().written, 3);
    const std::string text = test::ReadText(local.LogFile());
    EXPECT_NE(text.find("\"name\":\"terms_accepted\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"kind\":\"social\",\"name\":\"Death\""), std::string::npos) << text;
    // The sink is a local variable, so it is uninstalled before it goes out of scope and leaves a
    // dangling pointer behind.
    shell_analytics::Install(nullptr);
}

// The reset has two effects to check: the files already written go away, and, since the stored
// consent goes too, later events do not create them again.
TEST(AnalyticsConsent, TheFullResetDeletesTheLogAndStopsRecording) {
    test::Harness h;
    LocalAnalyticsSink local(h.dataDir(), 300);
    shell_analytics::Install(&local);
    GiveConsent();
    // With the 300 passed to the sink above, eight events are enough to leave an old log beside
    // the current one. Both must exist beforehand, or finding them gone after the reset would
    // prove nothing.
    for (int i = 0; i < 8; ++i)
        E::LogFightStart("Gus");
    local.Flush();
    ASSERT_TRUE(fs::exists(local.LogFile()));
    ASSERT_TRUE(fs::exists(local.OldLogFile()));

    ResetProgress::FullReset();
    EXPECT_FALSE(fs::exists(local.LogFile()));
    EXPECT_FALSE(fs::exists(local.OldLogFile()));
    // Taken after the reset, so the comparison below covers only the event that follows and does
    // not depend on what the reset does to the count.
    const int64_t written = local.Counts().written;
    E::LogFightStart("Gus");
    local.Flush();
    EXPECT_FALSE(fs::exists(local.LogFile())) << "consent went with the full reset";
    EXPECT_EQ(local.Counts().written, written);
    shell_analytics::Install(nullptr);
}

// The call sites of the game's own flow, each reporting through the table.
class CallSites : public ::testing::Test {
  protected:
    // The events take the opponent from StateGame, so a player and an opponent are set before any
    // report. They are two different persons of the first league, so reporting the player by
    // mistake would show.
    void SetUp() override {
        GiveConsent();
        FacebookManager::Init();
        const auto& league = StateGame::data()->leagues[0];
        opponent_ = league->persons[1];
        StateGame::SetPlayer(StateGame::data()->leagues[0]->persons[0], league);
        StateGame::SetOpponent(opponent_, league);
    }
    // Members are constructed in this order and destroyed in reverse, so the sink is created
    // inside a running harness and goes away before it.
    test::Harness h_;
    test::ScriptedAnalyticsSink sink_;
    std::shared_ptr<PersonSO> opponent_;
};

// Adding the component is the whole trigger: no frame is run, and the event must already be there,
// exactly once.
TEST_F(CallSites, ARoundStartingReportsFightStartWithTheOpponent) {
    CreateGameObject("Opponents")->AddComponent<OpponentController>();
    ASSERT_EQ(sink_.Count("fight_start"), 1);
    EXPECT_EQ(sink_.Named("fight_start")[0].params, (Params{{"Fight_Opponent", opponent_->name}}));
}

// The caller passes only the cause. ReportDeath adds the current opponent's name itself, as the
// first of the two parameters.
TEST_F(CallSites, ADeathReportsItsCause) {
    PlayerDeath::ReportDeath("Bottom_Death");
    ASSERT_EQ(sink_.Count("player_death"), 1);
    EXPECT_EQ(sink_.Named("player_death")[0].params,
              (Params{{"Fight_Opponent", opponent_->name}, {"Player_Death_Type", "Bottom_Death"}}));
}

}  // namespace
}  // namespace bw
