/*
 * Turns calls from the game into named analytics events and hands them to shell_analytics::Send.
 * Event methods pick a fixed event name, pair their arguments with the parameter names from the
 * header and go through one of three Event overloads, which send under kAnalytics. The two user
 * setters bypass those overloads and send under kUser. No state is kept between calls: parameters
 * are built on the stack and passed as a pointer and a length, so they have to stay alive until
 * Send returns.
 */
#include "shell/online/FirebaseCustomEvents.h"

#include <charconv>
#include <initializer_list>

#include "shell/Analytics.h"

namespace bw {

namespace {

// The three forms the analytics service takes: no parameter, one, or a list in order.
void Event(std::string_view name) {
    // No parameter list is passed, so this form depends on the default that Send declares for it.
    shell_analytics::Send(shell_analytics::kAnalytics, name);
}

void Event(std::string_view name, std::string_view param, std::string_view value) {
    // The one-element list handed to Send points at this local, so it must stay a named variable
    // that lives through the call.
    const AnalyticsParam p{param, value};
    shell_analytics::Send(shell_analytics::kAnalytics, name, {&p, 1});
}

// A two-argument call with nested braces lands here, because the other overloads take one or three
// arguments. Parameters are sent in the order in which the braces list them.
void Event(std::string_view name, std::initializer_list<AnalyticsParam> params) {
    // The array behind the braces belongs to the caller's full expression, so the pointer holds
    // for the length of this call and must not be kept after it.
    shell_analytics::Send(shell_analytics::kAnalytics, name, {params.begin(), params.size()});
}

std::string_view OnOff(bool isOn) {
    // These words are the values of the settings toggles; the sign-in event uses "success" and
    // "fail" under the same parameter name.
    return isOn ? "On" : "Off";
}

// A number as decimal text, in a buffer on the caller's stack.
struct Decimal {
    // The conversion cannot run out of room: the longest 32-bit int, -2147483648, takes 11 of the
    // 16 characters. That is why the error code in the result is not looked at.
    explicit Decimal(int value) {
        const auto r = std::to_chars(buf, buf + sizeof buf, value);
        // to_chars writes no terminating zero, so the length comes from the end pointer. For 25 it
        // stops at buf + 2, len becomes 2 and text() gives "25".
        len = static_cast<size_t>(r.ptr - buf);
    }
    // The view points into this object's own buffer, so the Decimal has to outlive whatever reads
    // the text.
    std::string_view text() const { return {buf, len}; }
    char buf[16];
    size_t len;
};

using E = FirebaseCustomEvents;

}  // namespace

// E is the alias set up above, so these definitions are members of FirebaseCustomEvents. That lets
// them use kOpponent and the other names unqualified, while Event resolves to the helpers in the
// unnamed namespace.
void E::LogTermsAccepted() {
    Event("terms_accepted");
}
void E::LogTermsLinkClicked() {
    Event("terms_linck_clicked");
}
void E::LogFightStart(std::string_view opponentName) {
    Event("fight_start", kOpponent, opponentName);
}
void E::LogFightWin(std::string_view opponentName) {
    Event("fight_win", kOpponent, opponentName);
}
void E::LogFightLose(std::string_view opponentName) {
    Event("fight_lose", kOpponent, opponentName);
}
void E::LogFightRestart(std::string_view opponentName) {
    Event("fight_restart", kOpponent, opponentName);
}
void E::LogPlayerDeath(std::string_view opponentName, std::string_view deathType) {
    Event("player_death", {{kOpponent, opponentName}, {kDeathType, deathType}});
}
void E::LogSecondChanceTake(std::string_view opponentName) {
    Event("second_chance_take_rewarded_ad", kOpponent, opponentName);
}
void E::LogSecondChanceSkip(std::string_view opponentName) {
    Event("second_chance_skip", kOpponent, opponentName);
}
void E::LogLevelRewardClaim(std::string_view opponentName) {
    Event("level_reward_claim_x1", kOpponent, opponentName);
}
void E::LogLevelRewardClaimX2(std::string_view opponentName) {
    Event("level_reward_claim_x2_rewarded_ad", kOpponent, opponentName);
}
void E::LogPlayerSignInGooglePlay(bool success) {
    Event("player_sign_in_google_play", kResult, success ? "success" : "fail");
}
void E::LogPlayerSignOut() {
    Event("player_sign_out");
}
void E::LogPlayerShareResult() {
    Event("player_share_result");
}
void E::LogCharacterChange(std::string_view curCharacterName, std::string_view newCharacterName) {
    Event("character_change",
          {{kCurrentCharacter, curCharacterName}, {kNewCharacter, newCharacterName}});
}
void E::LogCharacterBuyNewCurrency(std::string_view newCharacterName) {
    Event("character_buy_new_by_spend_currency", kNewCharacter, newCharacterName);
}
void E::LogCharacterBuyNewRewarded(std::string_view newCharacterName) {
    Event("character_buy_new_by_rewarded_ad", kNewCharacter, newCharacterName);
}
void E::LogCharacterUpgrade(std::string_view curCharacterName, int curCharacterAdditionLikes) {
    // Held in a named local so that the text viewed in the parameter list stays valid while the
    // event is sent.
    const Decimal likes(curCharacterAdditionLikes);
    Event("character_upgrade",
          {{kCurrentCharacter, curCharacterName}, {kAdditionLikes, likes.text()}});
}
void E::LogCharacterUpgradeRewarded(std::string_view curCharacterName,
                                    int curCharacterAdditionLikes) {
    const Decimal likes(curCharacterAdditionLikes);
    Event("character_upgrade_by_rewarded_ad",
          {{kCurrentCharacter, curCharacterName}, {kAdditionLikes, likes.text()}});
}
void E::LogAchievementsVisited() {
    Event("achievements_visited");
}
void E::LogAchievementCompleted(std::string_view achievementName) {
    Event("achievement_completed", kAchievementName, achievementName);
}
void E::LogAchievementGetReward(std::string_view achievementName) {
    Event("achievement_reward_claimed", kAchievementName, achievementName);
}
void E::LogSettingsVisited() {
    Event("settings_visited");
}
void E::LogSettingsSoundToggle(bool isOn) {
    Event("settings_toggle_sound", kResult, OnOff(isOn));
}
void E::LogSettingsMusicToggle(bool isOn) {
    Event("settings_toggle_music", kResult, OnOff(isOn));
}
void E::LogSettingsVibrationToggle(bool isOn) {
    Event("settings_toggle_vibration", kResult, OnOff(isOn));
}
void E::LogSettingsRestartGame() {
    Event("settings_restart_game");
}
void E::LogComboClicked() {
    Event("combo_screen_visited");
}
void E::LogComboBuyExtraLikeDislike() {
    Event("combo_spend_currency_extra_like");
}
void E::LogComboBuyTouchesToApply() {
    Event("combo_spend_currency_touches_to_apply");
}
void E::LogRateGameShowWindow() {
    Event("rate_game_show_window");
}
void E::LogRateGameRateClicked() {
    Event("rate_game_rate_clicked");
}
void E::LogRateGameLaterClicked() {
    Event("rate_game_later_clicked");
}
void E::LogSpinRouletteClicked() {
    Event("spin_roulette_clicked");
}
void E::LogSpinRouletteFreeSpin() {
    Event("spin_roulette_free_spin");
}
void E::LogSpinRouletteRewardedSpin() {
    Event("spin_roulette_spin_rewarded_ad");
}
void E::LogInterstitialShow() {
    Event("interstitial_ad_show");
}

void E::SetUserProperty(std::string_view name, std::string_view value) {
    // The property's own name takes the place of the event name, and its content goes under the
    // fixed parameter "value". A call with "sign_up_method" and "Google Play Games" sends
    // sign_up_method with value = Google Play Games.
    const AnalyticsParam p{"value", value};
    shell_analytics::Send(shell_analytics::kUser, name, {&p, 1});
}

void E::SetUserId(std::string_view id) {
    const AnalyticsParam p{"value", id};
    shell_analytics::Send(shell_analytics::kUser, "user_id", {&p, 1});
}

}  // namespace bw
