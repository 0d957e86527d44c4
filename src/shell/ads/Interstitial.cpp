#include "shell/ads/Interstitial.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"
#include "shell/ads/AdMobManager.h"

namespace bw {

std::time_t Interstitial::Now() {
    return clock_ ? clock_() : std::time(nullptr);
}

std::string Interstitial::FormatTime(std::time_t time) {
    std::tm local{};
    localtime_r(&time, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M:%S", &local);
    return buffer;
}

std::optional<std::time_t> Interstitial::ParseTime(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &year, &month, &day, &hour, &minute,
                    &second, &tail) != 6)
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 60)
        return std::nullopt;
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;  // the local rule for that date
    const std::time_t time = std::mktime(&local);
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
    if (!(need < elapsed)) return false;
    AdMobManager::ShowInterstitialAd();
    // The interval restarts even when nothing was loaded to show.
    SetLastPlay(now);
    return true;
}

}  // namespace bw
