// The preload scene, which every launch passes through, carries the check for a return on
// another day: loading it writes the start time and grants the step on a later day.
#include <gtest/gtest.h>

#include <ctime>
#include <string>

#include "achievements/Achievements.h"
#include "platform/storage/Prefs.h"
#include "shell/LoadScene.h"
#include "shell/ReturnedToGame.h"
#include "support/Harness.h"

namespace bw {
namespace {

std::tm Day(int year, int month, int day) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 10;
    return t;
}

std::tm Today() {
    return Day(2027, 3, 9);
}

struct ClockGuard {
    ClockGuard() { ReturnedToGame::SetClock(Today); }
    ~ClockGuard() { ReturnedToGame::SetClock(nullptr); }
};

TEST(ReturnedOnLaunch, ThePreloadSceneWritesTheStartTimeOnAFirstLaunch) {
    test::Harness h;
    ClockGuard clock;
    Achievements::ResetCountsForTests();
    ASSERT_EQ(Prefs::GetString(ReturnedToGame::START_TIME, ""), "");
    h.Load(kScenePreload);
    EXPECT_EQ(Prefs::GetString(ReturnedToGame::START_TIME, ""), "") << "it waits for its frame";
    h.Frames(1);
    EXPECT_EQ(Prefs::GetString(ReturnedToGame::START_TIME, ""),
              ReturnedToGame::FormatTime(Today()));
    EXPECT_EQ(Achievements::GrowCount(EAchievement::Returned), 0);
}

TEST(ReturnedOnLaunch, ALaunchOnALaterDayGrowsTheAchievementOnce) {
    test::Harness h;
    ClockGuard clock;
    Achievements::ResetCountsForTests();
    Prefs::SetString(ReturnedToGame::START_TIME, ReturnedToGame::FormatTime(Day(2027, 3, 8)));
    h.Load(kScenePreload);
    h.Frames(30);
    EXPECT_EQ(Achievements::GrowCount(EAchievement::Returned), 1);
    EXPECT_EQ(Prefs::GetString(ReturnedToGame::START_TIME, ""),
              ReturnedToGame::FormatTime(Today()));
}

}  // namespace
}  // namespace bw
