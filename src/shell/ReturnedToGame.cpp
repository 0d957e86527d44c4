/*
 * Compares the start time kept in Prefs with the local clock and grants the Returned achievement
 * step when the day has moved on. Check reads and parses the stored text, and replaces it after a
 * grant or when it is empty or unreadable. On the same day the stored text stays as it was.
 */
#include "shell/ReturnedToGame.h"

#include <cstdio>

#include "achievements/Achievements.h"
#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"

namespace bw {

std::tm ReturnedToGame::Now() {
    if (clock_) return clock_();
    std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    return local;
}

std::string ReturnedToGame::FormatTime(const std::tm& local) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return buffer;
}

std::optional<std::tm> ReturnedToGame::ParseTime(const std::string& text) {
    std::tm t{};
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char tail = 0;
    // The trailing %c catches leftover text: one more character after the seconds makes the count
    // seven, and the text is rejected.
    if (std::sscanf(text.c_str(), "%d-%d-%d %d:%d:%d%c", &year, &month, &day, &hour, &minute,
                    &second, &tail) != 6)
        return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 60)
        return std::nullopt;
    // std::tm counts years from 1900 and months from 0, so 2024-03-05 becomes 124, 2 and 5.
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return t;
}

// From 31 January to 1 February the day falls from 31 to 1, but month 0 is below month 1, so the
// result is true.
bool ReturnedToGame::IsAnotherDay(const std::tm& stored, const std::tm& now) {
    // Field by field, as the stored form has always been compared: any field of the stored
    // date below today's counts as another day.
    const bool sameOrLater = stored.tm_mday >= now.tm_mday && stored.tm_mon >= now.tm_mon &&
                             stored.tm_year >= now.tm_year;
    return !sameOrLater;
}

bool ReturnedToGame::Check() {
    // Clearing comes before the read, so a reset run takes the empty path below and grants
    // nothing.
    if (_reset) Prefs::SetString(START_TIME, "");
    const std::string stored = Prefs::GetString(START_TIME, "");
    const std::tm now = Now();
    if (stored.empty()) {
        Prefs::SetString(START_TIME, FormatTime(now));
        return false;
    }
    const std::optional<std::tm> then = ParseTime(stored);
    if (!then) {
        // A text that cannot be read back (another locale wrote it) counts as empty.
        Log::Warning("StartTime '" + stored + "' cannot be read; storing the current time");
        Prefs::SetString(START_TIME, FormatTime(now));
        return false;
    }
    if (!IsAnotherDay(*then, now)) return false;
    Achievements::Grow(EAchievement::Returned, nullptr);
    Prefs::SetString(START_TIME, FormatTime(now));
    return true;
}

}  // namespace bw
