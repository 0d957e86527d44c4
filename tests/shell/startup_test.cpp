/*
 * Checks small components that act on their first frames: the day check of ReturnedToGame, the
 * hiding or removal done by StartStateObject, and the Escape event of ReturnByEscape. The day
 * tests replace the clock with a fixed one and seed the stored start time before running a frame,
 * then read back the achievement count or the stored text. Each of them puts the clock back at its
 * end, because it is shared by the whole program.
 */
#include <gtest/gtest.h>

#include "achievements/Achievements.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/storage/Prefs.h"
#include "shell/ReturnByEscape.h"
#include "shell/ReturnedToGame.h"
#include "shell/StartStateObject.h"
#include "support/Harness.h"

namespace bw {
namespace {

// Takes calendar numbers and converts them to tm's offsets: 2026, 6, 15 becomes tm_year 126,
// tm_mon 5, tm_mday 15. The hour is noon unless given.
std::tm Date(int year, int month, int day, int hour = 12) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    return t;
}

// The installed clock reads this variable, so a test sets it before running the frame that does
// the check.
std::tm g_now;
std::tm FixedNow() {
    return g_now;
}

// When rewritten is false, the stored text must come through the check unchanged; when true, it
// must equal the current time.
struct StartTimeCase {
    const char* what;
    std::string stored;  // "" for nothing stored
    bool granted;
    bool rewritten;
};

// What counts is the calendar date, not the hours passed: from noon on June 14 to 09:00 on June 15
// is only 21 hours, yet the step is granted. The month and year cases keep the day number at 15,
// so comparing days alone would miss them. Text that cannot be parsed is replaced without a grant,
// like a first start.
TEST(ReturnedToGameTest, StartTimeCases) {
    const std::tm now = Date(2026, 6, 15, 9);
    const StartTimeCase cases[] = {
        {"nothing stored", "", false, true},
        {"same day, earlier", ReturnedToGame::FormatTime(Date(2026, 6, 15, 7)), false, false},
        {"a later day", ReturnedToGame::FormatTime(Date(2026, 6, 14)), true, true},
        {"a later month", ReturnedToGame::FormatTime(Date(2026, 5, 15)), true, true},
        {"a later year", ReturnedToGame::FormatTime(Date(2025, 6, 15)), true, true},
        {"unreadable", "15/06/2026 09:00", false, true},
        {"garbage", "not a date at all", false, true},
    };
    for (const auto& c : cases) {
        test::Harness h;
        g_now = now;
        ReturnedToGame::SetClock(FixedNow);
        Achievements::ResetCountsForTests();
        // An empty case leaves the key unwritten, so the component meets a missing value and not
        // an empty string.
        if (!c.stored.empty()) Prefs::SetString(ReturnedToGame::START_TIME, c.stored);
        auto* returned = h.scene().CreateObject("r")->AddComponent<ReturnedToGame>();
        h.Frames(1);  // the check runs on the first frame
        EXPECT_EQ(Achievements::GrowCount(EAchievement::Returned), c.granted ? 1 : 0) << c.what;
        const std::string after = Prefs::GetString(ReturnedToGame::START_TIME);
        if (c.rewritten)
            EXPECT_EQ(after, ReturnedToGame::FormatTime(now)) << c.what;
        else
            EXPECT_EQ(after, c.stored) << c.what;
        (void)returned;
        ReturnedToGame::SetClock(nullptr);
    }
}

TEST(ReturnedToGameTest, StoredFormReadsBack) {
    const std::tm t = Date(2031, 12, 3, 23);
    auto back = ReturnedToGame::ParseTime(ReturnedToGame::FormatTime(t));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->tm_year, t.tm_year);
    EXPECT_EQ(back->tm_mon, t.tm_mon);
    EXPECT_EQ(back->tm_mday, t.tm_mday);
    EXPECT_FALSE(ReturnedToGame::ParseTime("2031-13-03 10:00:00")) << "month out of range";
    EXPECT_FALSE(ReturnedToGame::ParseTime("2031-12-03 10:00:00 trailing"));
}

TEST(ReturnedToGameTest, ResetSwitchForgetsTheStoredTime) {
    test::Harness h;
    g_now = Date(2026, 6, 15);
    ReturnedToGame::SetClock(FixedNow);
    Achievements::ResetCountsForTests();
    Prefs::SetString(ReturnedToGame::START_TIME, ReturnedToGame::FormatTime(Date(2020, 1, 1)));
    auto* r = h.scene().CreateObject("r")->AddComponent<ReturnedToGame>();
    // The switch must be set before the first frame, when the check runs. Without it the date
    // stored from 2020 would grant the step.
    r->_reset = true;
    h.Frames(1);
    EXPECT_EQ(Achievements::GrowCount(EAchievement::Returned), 0) << "treated as a first start";
    ReturnedToGame::SetClock(nullptr);
}

TEST(StartStateObjectTest, DisableHidesAndDestroyRemoves) {
    test::Harness h;
    GameObject* hidden = nullptr;
    GameObject* removed = nullptr;
    {
        AwakeBatch batch;
        hidden = h.scene().CreateObject("hidden");
        hidden->AddComponent<StartStateObject>(EStartState::Disable);
        removed = h.scene().CreateObject("removed");
        removed->AddComponent<StartStateObject>(EStartState::Destroy);
        batch.End();
    }
    // The references are taken while both objects exist. After the frame the raw pointer to the
    // removed object must not be used, while its Ref can still be tested and reads as empty.
    Ref<GameObject> hiddenRef = hidden, removedRef = removed;
    h.Frames(1);
    ASSERT_TRUE(hiddenRef);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(hidden->GetComponent<StartStateObject>(), nullptr) << "the component itself goes";
    EXPECT_FALSE(removedRef);
}

TEST(ReturnByEscapeTest, EscapeRaisesOncePerPress) {
    test::Harness h;
    auto* back = h.scene().CreateObject("back")->AddComponent<ReturnByEscape>();
    int raised = 0;
    // The handler counts calls, so firing on every frame the key is down would give 3 here instead
    // of 1.
    back->OnEscape.Subscribe([&] { ++raised; });
    h.Frames(1);
    Input::FeedKey(Key::Escape, true);
    h.Frames(3);  // held: one press
    Input::FeedKey(Key::Escape, false);
    h.Frames(1);
    EXPECT_EQ(raised, 1);
}

}  // namespace
}  // namespace bw
