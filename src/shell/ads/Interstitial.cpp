/*
 * Spaces interstitials by wall-clock time kept as text in a preference. While firstStart is set,
 * Check only starts the interval; later calls compare the stored time with the clock, ask
 * AdMobManager for an advert once enough time has passed, and start the interval again.
 */
#include "shell/ads/Interstitial.h"

#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"
#include "shell/ReturnedToGame.h"
#include "shell/ads/AdMobManager.h"

namespace bw {

std::time_t Interstitial::Now() {
    // A clock set in clock_ takes the place of the system time.
    return clock_ ? clock_() : std::time(nullptr);
}

// The same text form as the start-time preference.
std::string Interstitial::FormatTime(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    return ReturnedToGame::FormatTime(local);
}

std::optional<std::time_t> Interstitial::ParseTime(const std::string& text) {
    std::optional<std::tm> local = ReturnedToGame::ParseTime(text);
    if (!local) return std::nullopt;
    local->tm_isdst = -1;  // the local rule for that date
    const std::time_t time = std::mktime(&*local);
    // mktime reports failure as -1, so that value is treated as unreadable and not as a time.
    if (time == static_cast<std::time_t>(-1)) return std::nullopt;
    return time;
}

std::time_t Interstitial::LastPlay() {
    const std::string stored = Prefs::GetString(INTERSTITIAL_LAST_PLAY, "");
    if (!stored.empty()) {
        if (std::optional<std::time_t> time = ParseTime(stored)) return *time;
        Log::Warning(std::string(INTERSTITIAL_LAST_PLAY) + " '" + stored +
                     "' cannot be read; storing the current time");
    }
    // A missing or unreadable time counts as now, so the interval starts afresh and the bad text
    // is overwritten.
    const std::time_t now = Now();
    SetLastPlay(now);
    return now;
}

void Interstitial::SetLastPlay(std::time_t time) {
    Prefs::SetString(INTERSTITIAL_LAST_PLAY, FormatTime(time));
}

void Interstitial::ResetTime() {
    SetLastPlay(Now());
}

bool Interstitial::Check() {
    if (firstStart) {
        // No interstitial follows the launch directly.
        ResetTime();
        firstStart = false;
        return false;
    }
    const std::time_t lastPlay = LastPlay();
    const std::time_t now = Now();
    const long long elapsed = static_cast<long long>(std::difftime(now, lastPlay));
    const long long need = static_cast<long long>(_timeIntervalMinute) * 60;
    Log::Info("Interstitial: Time has passed: " + std::to_string(elapsed) + ". Need Time " +
              std::to_string(need));
    // The comparison is strict: an interval of 3 minutes needs 180, so 180 elapsed seconds are not
    // enough and 181 are.
    if (!(need < elapsed)) return false;
    AdMobManager::ShowInterstitialAd();
    // The interval restarts even when nothing was loaded to show.
    SetLastPlay(now);
    return true;
}

}  // namespace bw
