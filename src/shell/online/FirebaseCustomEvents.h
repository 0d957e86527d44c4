// Every analytics event of the game, one operation each, with its fixed event name and
// parameter names. Values are text; a number goes as its decimal text. Everything else in the
// game reports analytics only through here.
#pragma once

#include <string_view>

namespace bw {

// Gives the rest of the game one static call per analytics event, so callers pass plain arguments
// and never spell an event or parameter name. The constants are shared between events: an
// opponent, for instance, is reported under the same key at a fight's start, win, loss and
// restart. The class holds no data and needs no set-up of its own. The Log methods and the two
// user setters differ in the kind they are sent under, so user settings stay apart from events.
class FirebaseCustomEvents {
  public:
    static constexpr std::string_view kOpponent = "Fight_Opponent";
    static constexpr std::string_view kDeathType = "Player_Death_Type";
    // Holds "success" or "fail" for the games-service sign-in and "On" or "Off" for the settings
    // toggles, so its values make sense only together with the event name.
    static constexpr std::string_view kResult = "Result";
    static constexpr std::string_view kCurrentCharacter = "Current_Character";
    static constexpr std::string_view kNewCharacter = "New_Character";
    // Filled from an int: an addition of 25 arrives as the text "25".
    static constexpr std::string_view kAdditionLikes = "Addition_to_Start_Likes";
    static constexpr std::string_view kAchievementName = "Achievement_Name";

    static void LogTermsAccepted();
    static void LogTermsLinkClicked();
    static void LogFightStart(std::string_view opponentName);
    static void LogFightWin(std::string_view opponentName);
    static void LogFightLose(std::string_view opponentName);
    static void LogFightRestart(std::string_view opponentName);
    // deathType: "Bottom_Death", "Top_Flatten_Death" or "Score_Death".
    static void LogPlayerDeath(std::string_view opponentName, std::string_view deathType);
    static void LogSecondChanceTake(std::string_view opponentName);
    static void LogSecondChanceSkip(std::string_view opponentName);
    static void LogLevelRewardClaim(std::string_view opponentName);
    static void LogLevelRewardClaimX2(std::string_view opponentName);
    static void LogPlayerSignInGooglePlay(bool success);
    static void LogPlayerSignOut();
    static void LogPlayerShareResult();
    // Both arguments have the same type, so the compiler will not notice a swap: the character
    // being left comes first, the one being chosen second.
    static void LogCharacterChange(std::string_view curCharacterName,
                                   std::string_view newCharacterName);
    static void LogCharacterBuyNewCurrency(std::string_view newCharacterName);
    static void LogCharacterBuyNewRewarded(std::string_view newCharacterName);
    static void LogCharacterUpgrade(std::string_view curCharacterName,
                                    int curCharacterAdditionLikes);
    // Sends the same two parameters as LogCharacterUpgrade; the event name alone tells an upgrade
    // by rewarded ad from the other one.
    static void LogCharacterUpgradeRewarded(std::string_view curCharacterName,
                                            int curCharacterAdditionLikes);
    static void LogAchievementsVisited();
    static void LogAchievementCompleted(std::string_view achievementName);
    static void LogAchievementGetReward(std::string_view achievementName);
    static void LogSettingsVisited();
    static void LogSettingsSoundToggle(bool isOn);
    static void LogSettingsMusicToggle(bool isOn);
    static void LogSettingsVibrationToggle(bool isOn);
    static void LogSettingsRestartGame();
    static void LogComboClicked();
    static void LogComboBuyExtraLikeDislike();
    static void LogComboBuyTouchesToApply();
    static void LogRateGameShowWindow();
    static void LogRateGameRateClicked();
    static void LogRateGameLaterClicked();
    static void LogSpinRouletteClicked();
    static void LogSpinRouletteFreeSpin();
    static void LogSpinRouletteRewardedSpin();
    static void LogInterstitialShow();

    // The analytics user settings the cloud account link sets.
    static void SetUserProperty(std::string_view name, std::string_view value);
    // Sent as an entry named "user_id" with the id under the parameter "value".
    static void SetUserId(std::string_view id);
};

}  // namespace bw
