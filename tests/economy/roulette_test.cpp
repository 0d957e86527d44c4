// The prize wheel: which segment wins for a disc angle, the periods of spins on a clock the
// test sets, the spins of a period on the start screen, and what a spin pays.
#include <gtest/gtest.h>

#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "characters/PersonSO.h"
#include "characters/ResetProgress.h"
#include "characters/RouletItems.h"
#include "characters/StateGame.h"
#include "economy/Money.h"
#include "economy/RouletBtn.h"
#include "economy/RouletData.h"
#include "economy/RouletItem.h"
#include "economy/RouletProxy.h"
#include "economy/RouletView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/LoadScene.h"
#include "shell/PrivacyPolicy.h"
#include "shell/ads/AdMobManager.h"
#include "shell/ads/Interstitial.h"
#include "support/Harness.h"
#include "support/ScriptedAdNetwork.h"
#include "support/ScriptedAnalyticsSink.h"

namespace bw {
namespace {

using Kind = test::ScriptedAdNetwork::Kind;

constexpr std::time_t kHour = 3600;
// A fixed local noon, far from any daylight-saving change.
std::time_t Noon() {
    // The year counts from 1900 and the month from 0, so 5 is June. A tm_isdst of -1 leaves it to
    // mktime to work out daylight saving for the machine's zone, which keeps this at 12:00 local
    // time wherever the test runs.
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 5;
    t.tm_mday = 10;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return std::mktime(&t);
}
// At namespace scope because SetClock is given a plain function, which cannot capture anything.
// Time stands still until a test changes this value.
std::time_t clockNow = 0;
std::time_t TestClock() {
    return clockNow;
}

TEST(RouletNearest, TheSegmentNearestTheTopWinsAndTheLaterOneOnATie) {
    // Six segments at 60 × i degrees, the disc turned by `disc`.
    struct Case {
        float disc;
        int winner;
    };
    // Segment i stands at disc + 60 × i, and the one closest to a whole turn wins. With the disc
    // at 30, segment 0 is 30 degrees past the top and segment 5, at 330, is 30 short of it: a tie,
    // so 5 wins. Whole turns drop out: 8 × 360 + 200 puts segment 3 at 380, which is 20 from the
    // top.
    for (const Case& c : {Case{0.0f, 0}, Case{29.0f, 0}, Case{30.0f, 5}, Case{31.0f, 5},
                          Case{-30.0f, 1}, Case{90.0f, 5}, Case{150.0f, 4}, Case{180.0f, 3},
                          Case{359.0f, 0}, Case{360.0f * 8 + 200.0f, 3},
                          Case{360.0f * 9 + 330.0f, 1}, Case{-360.0f * 2 - 61.0f, 1}}) {
        std::vector<float> turns;
        for (int i = 0; i < 6; ++i)
            turns.push_back(c.disc + 60.0f * static_cast<float>(i));
        EXPECT_EQ(RouletView::NearestIndex(turns), c.winner) << "disc at " << c.disc;
    }
    // The angle is wrapped into half a turn either side of the top: -190 + 360 is 170, and 540 -
    // 360 is 180, which keeps its positive sign.
    EXPECT_FLOAT_EQ(RouletView::AngleFromTop(-190.0f), 170.0f);
    EXPECT_FLOAT_EQ(RouletView::AngleFromTop(540.0f), 180.0f);
}

class Roulet : public ::testing::Test {
  protected:
    // The singletons of an earlier test go first, then the scripted network and the fixed clock
    // are put in place, before any scene is loaded or any time is read.
    void SetUp() override {
        RouletProxy::ForgetForTests();
        Money::ForgetForTests();
        AdMobManager::ForgetForTests();
        network = test::ScriptedAdNetwork::Install();
        Prefs::SetInt(PrivacyPolicy::kPrefKey, 1);
        clockNow = Noon();
        RouletProxy::SetClock(TestClock);
    }
    // The scenes are destroyed while the proxy, the wallet and the network they may use still
    // exist. The clock is handed back so that later tests do not run on this fixture's frozen
    // time.
    void TearDown() override {
        harness_.reset();
        AdNetwork::Install(nullptr);
        AdMobManager::ForgetForTests();
        RouletProxy::SetClock(nullptr);
        RouletProxy::ForgetForTests();
        Money::ForgetForTests();
    }
    RouletProxy& proxy() { return RouletProxy::Instance(); }
    // Sets the defeated flag of the one character the wheel depends on. It takes effect at the
    // next Visit, when the entry button decides whether to offer the wheel.
    void Beat(bool beaten) { proxy().Data()._firstPerson->defeated = beaten; }

    // One visit of the start screen, with an advert ready; the entry button's answer.
    RouletBtn* Visit() {
        // The service gets a frame before the network answers, and the answer comes before the
        // scene loads, so the entry button already finds a rewarded advert when it starts.
        AdMobManager::CreateService(false);
        h.Frames(1);
        network->FireLoaded(Kind::Rewarded);
        h.Load(kSceneStart);
        h.Frames(2);
        return FindObjectOfType<RouletBtn>();
    }
    // Looks at the button itself, where offered() gives the component's own decision. The tests
    // check both, since the two could drift apart.
    bool Pressable(RouletBtn* btn) {
        return btn->gameObject()->GetComponent<Button>()->interactable();
    }
    // The argument true includes inactive objects, which is needed because tests ask for the view
    // while the wheel is still closed.
    RouletView* View() { return FindObjectOfType<RouletView>(true); }
    // For buttons that are showing: Find does not see hidden objects, and the result is used
    // without a null check.
    Button* Named(const char* name) { return h.engine().Find(name)->GetComponent<Button>(); }
    // A hidden object is not found by name, so a null result counts as not active and is no error.
    bool Active(const char* name) {
        GameObject* o = h.engine().Find(name);
        return o && o->activeInHierarchy();
    }
    // Runs a spin to its end and through the prize's pulse and coin shower.
    void Settle() { h.Seconds(proxy().Data().Duration() + 3.0); }

    std::optional<test::Harness> harness_{std::in_place};
    test::Harness& h = *harness_;
    // The test shares ownership of the network, so it can go on firing advert events at the
    // instance it installed.
    std::shared_ptr<test::ScriptedAdNetwork> network;
    test::ScriptedAnalyticsSink sink;
};

TEST_F(Roulet, DataAssetHoldsTheWheelsTuning) {
    const RouletData& d = proxy().Data();
    ASSERT_TRUE(d._firstPerson);
    EXPECT_EQ(d._firstPerson->assetName, "Gus");
    // Other tests here build on these values: the 8 hours in their time offsets, the 3 spins in
    // the counts they expect, and the 3 seconds in how long a spin takes to settle.
    EXPECT_EQ(d.PeriodSecond(), 8 * 3600);
    EXPECT_EQ(d.TurnCount(), 3);
    EXPECT_FLOAT_EQ(d.Duration(), 3.0f);
    EXPECT_EQ(d.GetEase(), Ease::OutCirc);
}

TEST_F(Roulet, BrokenDataNamesTheFileAndKey) {
    struct Case {
        const char* text;
        const char* says;
    };
    // Each text breaks one key. The last three name a valid character, so that reading gets past
    // firstPerson and fails at the key under test.
    for (const Case& c :
         {Case{R"({"periodShowHour": 8})", "key 'firstPerson'"},
          Case{R"({"firstPerson": "characters/nobody"})", "key 'firstPerson'"},
          Case{R"({"firstPerson": "characters/neighbours/Gus", "turnCount": 0})",
               "key 'turnCount'"},
          Case{R"({"firstPerson": "characters/neighbours/Gus", "duration": -1})", "key 'duration'"},
          Case{R"({"firstPerson": "characters/neighbours/Gus", "ease": "Wobbly"})",
               "key 'ease'"}}) {
        RouletData data;
        try {
            Resources::ReadFromText(data, c.text, RouletData::Name);
            // Reached only when the read did not throw. It records the failure and lets the loop
            // go on to the next case.
            ADD_FAILURE() << c.text << " was accepted";
        } catch (const AssetError& e) {
            // The message must hold both the file and the key, so that a broken asset can be found
            // from the text alone.
            EXPECT_NE(std::string(e.what()).find("RouletData.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

TEST_F(Roulet, LastStartIsKeptInTheFixedTextFormOfTheStoredTimes) {
    proxy().SetLastStart(clockNow);
    // The first check ties the stored text to the formatter shared with the adverts, the second
    // pins the form itself, and the third reads it back. The text keeps whole seconds, so the
    // round trip is exact.
    EXPECT_EQ(Prefs::GetString(RouletProxy::LAST_START), Interstitial::FormatTime(clockNow));
    EXPECT_EQ(Prefs::GetString(RouletProxy::LAST_START), "2026-06-10 12:00:00");
    EXPECT_EQ(proxy().LastStart(), clockNow);
}

TEST_F(Roulet, PeriodPassesAfterItsHoursAndNeverFromTheFuture) {
    struct Case {
        const char* what;
        const char* stored;  // nullptr: the time below, as the game writes it
        std::time_t ago;
        bool passed;
    };
    // The period is 8 × 3600 = 28800 seconds: 28799 is too short and 28800 is enough. A negative
    // ago stores a time two hours ahead, which does not count as passed, while text that cannot be
    // read does.
    for (const Case& c : {Case{"nothing stored", "", 0, true},
                          Case{"one second short", nullptr, 8 * kHour - 1, false},
                          Case{"exactly the period", nullptr, 8 * kHour, true},
                          Case{"days later", nullptr, 72 * kHour, true},
                          Case{"clock set back", nullptr, -2 * kHour, false},
                          Case{"another locale's text", "10/06/2026 04:00 PM", 0, true},
                          Case{"garbage", "yesterday", 0, true}}) {
        if (c.stored)
            Prefs::SetString(RouletProxy::LAST_START, c.stored);
        else
            proxy().SetLastStart(clockNow - c.ago);
        EXPECT_EQ(proxy().IsTimePassed(), c.passed) << c.what;
    }
}

TEST_F(Roulet, WheelIsOfferedOnlyOnceItsCharacterIsBeaten) {
    Beat(false);
    RouletBtn* btn = Visit();
    ASSERT_NE(btn, nullptr);
    EXPECT_FALSE(btn->offered());
    EXPECT_FALSE(Pressable(btn));
    EXPECT_FALSE(Prefs::HasKey(RouletProxy::LAST_START)) << "no period starts unoffered";

    // The clock has not moved since the first visit, so the new answer comes from the beaten
    // character alone.
    Beat(true);
    btn = Visit();
    EXPECT_TRUE(btn->offered()) << "first start: the period counts as passed";
    EXPECT_TRUE(Pressable(btn));
    // The offer itself fills the spins from the data and stamps the start of the period. Nothing
    // has been spun yet.
    EXPECT_EQ(proxy().CurTurnCount(), 3);
    EXPECT_EQ(proxy().LastStart(), clockNow);
}

TEST_F(Roulet, ExhaustedWheelComesBackAfterThePeriodSinceTheLastOffer) {
    Beat(true);
    proxy().SetCurTurnCount(0);
    proxy().SetLastStart(clockNow - (8 * kHour - 1));
    RouletBtn* btn = Visit();
    EXPECT_FALSE(btn->offered());
    EXPECT_FALSE(Pressable(btn));

    // One second is enough only if the refused visit left the stored start alone. Had that visit
    // restarted the period, the wheel would stay closed for another 8 hours.
    clockNow += 1;
    btn = Visit();
    EXPECT_TRUE(btn->offered());
    EXPECT_EQ(proxy().CurTurnCount(), 3);
}

TEST_F(Roulet, RevisitWithSpinsLeftRestartsThePeriod) {
    Beat(true);
    // Spins left are offered whether or not the period has passed. At 7 hours there is no refill,
    // so the count stays at 2, yet the start moves to now and the next refill is 8 hours from this
    // visit, not 1.
    proxy().SetCurTurnCount(2);
    proxy().SetLastStart(clockNow - 7 * kHour);
    RouletBtn* btn = Visit();
    EXPECT_TRUE(btn->offered());
    EXPECT_EQ(proxy().CurTurnCount(), 2) << "the period has not passed";
    EXPECT_EQ(proxy().LastStart(), clockNow) << "the visit restarted it";
}

TEST_F(Roulet, StoredTimeThatCannotBeUsedDoesNotStopTheScreen) {
    Beat(true);
    // An unreadable text is a new period.
    proxy().SetCurTurnCount(0);
    // Written straight into the store, because SetLastStart would produce a readable text.
    Prefs::SetString(RouletProxy::LAST_START, "10.06.2026 12:00");
    RouletBtn* btn = Visit();
    EXPECT_TRUE(btn->offered());
    EXPECT_EQ(proxy().CurTurnCount(), 3);
    EXPECT_EQ(Prefs::GetString(RouletProxy::LAST_START), "2026-06-10 12:00:00");

    // A time ahead of the clock has not passed; spins left are still offered and the visit
    // brings the stored time back to now.
    proxy().SetCurTurnCount(1);
    proxy().SetLastStart(clockNow + 5 * kHour);
    btn = Visit();
    EXPECT_TRUE(btn->offered());
    EXPECT_EQ(proxy().CurTurnCount(), 1);
    EXPECT_EQ(proxy().LastStart(), clockNow);
}

TEST_F(Roulet, SegmentsCarryTheLeaguesPrizesAtEqualTurnsAroundTheDisc) {
    Beat(true);
    Visit();
    // A copy, not a reference: the SetOpponent calls below replace the stored opponent, and the
    // test still needs this one's character.
    const std::optional<Person> opponent = StateGame::opponent();
    ASSERT_TRUE(opponent && opponent->league);
    const std::vector<int> expected = opponent->league->rouletItems.GetRewards();
    // The value 50 stands here twice, so the segments are compared by position and not looked up
    // by prize.
    ASSERT_EQ(expected, (std::vector<int>{50, 50, 75, 100, 150, 250}));
    const auto& items = View()->items();
    ASSERT_EQ(items.size(), expected.size());
    for (size_t i = 0; i < items.size(); ++i) {
        // Six prizes share the circle, 360 / 6 = 60 degrees each, and segment i is turned by 60 ×
        // i from the first.
        EXPECT_FLOAT_EQ(items[i]->transform()->localEulerAngles().z, 60.0f * static_cast<float>(i));
        EXPECT_EQ(items[i]->currency(), expected[i]);
        EXPECT_EQ(items[i]->_tmp.Get()->text(), std::to_string(expected[i]));
        EXPECT_EQ(items[i]->gameObject()->name(), "Item " + std::to_string(expected[i]));
    }
    // An opponent without a league, or a league without a list, falls back to the default.
    StateGame::SetOpponent(opponent->personData, nullptr);
    // The literal pins the default list, and the check after it expects RouletItems::Default for a
    // league without one. A change to the default has to be made in this line too.
    EXPECT_EQ(proxy().RouletItems(), (std::vector<int>{50, 50, 50, 100, 150, 300}));
    auto bare = std::make_shared<LeagueSO>();
    StateGame::SetOpponent(opponent->personData, bare);
    EXPECT_EQ(proxy().RouletItems(), RouletItems::Default.GetRewards());
    // The screen's own answer agrees with the table's rule, ties included.
    Transform* disc = View()->_circle.Get()->transform();
    // The angles 30, 210 and 330 are ties. At 210, segment 2 stands at 330 and segment 3 at 390,
    // both 30 from the top, and the later one, 3, must win on the real objects as it does in the
    // table.
    for (float angle : {0.0f, 30.0f, 95.0f, 210.0f, 330.0f}) {
        disc->SetLocalEulerAngles({0.0f, 0.0f, angle});
        std::vector<float> turns;
        for (int i = 0; i < 6; ++i)
            turns.push_back(angle + 60.0f * static_cast<float>(i));
        EXPECT_EQ(View()->CheckNearestItem(), items[RouletView::NearestIndex(turns)].Get())
            << angle;
    }
}

TEST_F(Roulet, OneFreeAndTwoAdvertSpinsPayTheirPrizesThenTheWheelCloses) {
    Beat(true);
    RouletBtn* btn = Visit();
    ASSERT_TRUE(Pressable(btn));
    // Prizes are checked against this opening balance, so the test does not depend on what the
    // wallet holds at the start.
    const int start = Money::Instance().getValue();
    btn->gameObject()->GetComponent<Button>()->Press();
    h.Frames(1);
    RouletView* view = View();
    ASSERT_TRUE(view->IsOpen());
    EXPECT_EQ(sink.Count("spin_roulette_clicked"), 1);
    EXPECT_TRUE(Active("SpinBtn"));
    EXPECT_FALSE(Active("AdsBtn")) << "the first spin is the free one";

    Named("SpinBtn")->Press();
    h.Frames(2);
    EXPECT_TRUE(view->IsSpinning());
    EXPECT_FALSE(Active("SpinBtn"));
    EXPECT_FALSE(Active("CloseBtn")) << "no closing mid-spin";
    EXPECT_EQ(sink.Count("spin_roulette_free_spin"), 1);
    // With the 3-second duration of the data this runs 6 seconds, enough for the wheel to stop and
    // for the coins to arrive. Checked earlier, the balance could still be short of the prize.
    Settle();
    EXPECT_FALSE(view->IsSpinning());
    EXPECT_EQ(proxy().CurTurnCount(), 2);
    ASSERT_NE(view->curItem(), nullptr);
    EXPECT_EQ(view->curItem(), view->CheckNearestItem());
    // The winner is not fixed in advance, so the expected payment is read from the segment that
    // won.
    int paid = view->curItem()->currency();
    EXPECT_EQ(Money::Instance().getValue(), start + paid) << "the prize arrives by coin shower";
    EXPECT_FALSE(Active("SpinBtn"));
    EXPECT_TRUE(Active("AdsBtn"));

    // The numbers are the spins that remain after each advert spin: 2 goes to 1, then to 0.
    // GetReward starts the spin by itself, so no video has to be played here.
    for (int left : {1, 0}) {
        view->GetReward();  // what the advert button does after a watched video
        h.Frames(2);
        Settle();
        EXPECT_EQ(proxy().CurTurnCount(), left);
        paid += view->curItem()->currency();
        EXPECT_EQ(Money::Instance().getValue(), start + paid);
    }
    EXPECT_EQ(sink.Count("spin_roulette_spin_rewarded_ad"), 2);
    EXPECT_EQ(sink.Count("spin_roulette_free_spin"), 1);
    EXPECT_FALSE(view->IsOpen()) << "the last prize closes the wheel";
    EXPECT_FALSE(Pressable(btn)) << "and the period's spins are gone";

    // Back on the start screen within the period: nothing offered.
    btn = Visit();
    // The seconds run by Settle do not move clockNow. For the proxy no time has passed since the
    // offer, and with 0 spins left there is nothing to offer.
    EXPECT_FALSE(btn->offered());
    EXPECT_FALSE(Pressable(btn));
}

TEST_F(Roulet, FreeSpinEventGoesWithThreeSpinsLeftWhateverThePeriodHolds) {
    Beat(true);
    // Changed before the visit, because the offer copies this number into the spins left.
    proxy().Data()._turnCount = 5;
    Visit();
    ASSERT_EQ(proxy().CurTurnCount(), 5);
    RouletView* view = View();
    view->OnOpen();
    std::vector<int> reported;
    // Before each spin there are 5, 4, 3, 2 and 1 left. The event belongs to the count of 3, so it
    // comes with the third spin here, and with the first one under the shipped count of 3.
    for (int spin = 1; spin <= 5; ++spin) {
        // Comparing the count before and after a single frame shows which spin sent the event,
        // where a total at the end would only show that one did.
        const int before = sink.Count("spin_roulette_free_spin");
        view->StartSpin();
        h.Frames(1);
        if (sink.Count("spin_roulette_free_spin") > before) reported.push_back(spin);
        Settle();
    }
    EXPECT_EQ(reported, std::vector<int>{3});
    EXPECT_EQ(proxy().CurTurnCount(), 0);
}

TEST_F(Roulet, ProgressResetGivesAFullPeriodAtTheNextOffer) {
    Beat(true);
    proxy().SetCurTurnCount(0);
    proxy().SetLastStart(clockNow - kHour);
    // Before this the wheel is used up with one hour gone, so it would be refused. The reset alone
    // has to refill it, with no visit in between.
    ResetProgress::OnResetAction.Invoke();
    EXPECT_EQ(proxy().CurTurnCount(), 3);
    // So far in the past that the period counts as passed on any later check, which makes the next
    // visit an offer.
    EXPECT_EQ(proxy().LastStart(), RouletProxy::kEarliest);
    EXPECT_TRUE(proxy().IsTimePassed());
}

}  // namespace
}  // namespace bw
