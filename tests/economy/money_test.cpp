// The wallet, its displays and the controls around it, in a temporary data folder.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "achievements/Achievements.h"
#include "characters/StateGame.h"
#include "economy/Money.h"
#include "economy/MoneyWidget.h"
#include "economy/WalletControls.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/LoadScene.h"
#include "support/Harness.h"

namespace bw {
namespace {

// A fresh process each time: no wallet yet, an empty preference store.
class Wallet : public ::testing::Test {
  protected:
    // Money::Instance() takes its balance from the preference store when the wallet is first made,
    // so the old one is dropped here and a test can still write KEY_MONEY before its first call.
    void SetUp() override {
        Money::ForgetForTests();
        Achievements::ResetCountsForTests();
    }
    // The scenes go first: their displays leave the wallet before it goes.
    void TearDown() override {
        harness_.reset();
        Money::ForgetForTests();
    }

    // Held in an optional so that TearDown can destroy the harness ahead of the other clean-up.
    // The reference h points into it and must not be used after that reset.
    std::optional<test::Harness> harness_{std::in_place};
    test::Harness& h = *harness_;
};

// Reads the first Text under the widget. A widget without one gives "?", which matches no balance,
// so the comparison fails instead of the test crashing on a null label.
std::string Shown(MoneyWidget* widget) {
    auto* label = widget->gameObject()->GetComponentInChildren<Text>();
    return label ? label->text() : "?";
}

TEST_F(Wallet, ArithmeticStaysWithinZeroAndTheTop) {
    struct Case {
        const char* what;
        int start;
        bool add;
        int value;
        int balance;
    };
    // Each row is one call on a fresh wallet. From kMax - 10, adding 30 would pass the top by 20
    // and stops at kMax. The lowest int has no positive counterpart in an int, so subtracting it
    // must not be done by negating it first: the true result, 5 + 2147483648, lies above the top
    // and ends at kMax.
    for (const Case& c :
         {Case{"plain add", 10, true, 25, 35},
          Case{"add saturates", Money::kMax - 10, true, 30, Money::kMax},
          Case{"add at the top", Money::kMax, true, Money::kMax, Money::kMax},
          Case{"plain subtract", 100, false, 40, 60}, Case{"subtract floors", 40, false, 100, 0},
          Case{"subtract of the lowest int", 5, false, -2147483647 - 1, Money::kMax},
          Case{"negative add floors", 5, true, -50, 0}}) {
        SCOPED_TRACE(c.what);
        // Without this the wallet of the previous row would live on with its old balance, and the
        // start value written next would go unread.
        Money::ForgetForTests();
        Prefs::SetInt(Money::KEY_MONEY, c.start);
        Money& money = Money::Instance();
        ASSERT_EQ(money.getValue(), c.start);
        c.add ? money.Add(c.value) : money.Subtract(c.value);
        EXPECT_EQ(money.getValue(), c.balance);
        // The default of -1 is no possible balance, so a key that was never written cannot pass
        // for a stored 0.
        EXPECT_EQ(Prefs::GetInt(Money::KEY_MONEY, -1), c.balance);
    }
}

TEST_F(Wallet, OnlyAddGrowsTheMoneyAchievement) {
    Prefs::SetInt(Money::KEY_MONEY, Money::kMax - 10);
    Money::Instance().Add(30);
    // Only 10 of the 30 coins fit, yet the count goes up by one: it follows the call, not the
    // coins gained.
    EXPECT_EQ(Achievements::GrowCount(EAchievement::Money), 1);
    Money::Instance().Subtract(30);
    Money::Instance().Clear();
    EXPECT_EQ(Achievements::GrowCount(EAchievement::Money), 1);
}

TEST_F(Wallet, IncomeCheckCountsEqualAsEnough) {
    Prefs::SetInt(Money::KEY_MONEY, 50);
    EXPECT_TRUE(Money::Instance().IncomeCheck(50));
    EXPECT_FALSE(Money::Instance().IncomeCheck(51));
}

TEST_F(Wallet, ListenersSeeTheNewBalanceBeforeItIsStored) {
    Money& money = Money::Instance();
    EXPECT_EQ(money.getValue(), 0);         // no stored key
    std::vector<std::pair<int, int>> seen;  // balance, stored value
    // The listener notes the live balance and the stored one at the moment it is called, which is
    // what makes the order of the two writes visible.
    money.onChangeMoney.Subscribe(
        [&] { seen.emplace_back(money.getValue(), Prefs::GetInt(Money::KEY_MONEY, -1)); });
    money.Add(7);
    money.Clear();
    money.Clear();  // already empty: still a change to tell
    ASSERT_EQ(seen.size(), 3u);
    // At the first call the balance is already 7 while the store still has no key, hence -1. The
    // Clear that follows is told with 0 against a stored 7, and the second Clear with 0 on both
    // sides.
    EXPECT_EQ(seen[0], std::make_pair(7, -1));
    EXPECT_EQ(seen[1], std::make_pair(0, 7));
    EXPECT_EQ(seen[2], std::make_pair(0, 0));
}

TEST_F(Wallet, TheStartScreenShowsTheBalanceAndFollowsIt) {
    h.Load(kSceneStart);
    h.Frames(2);
    MoneyWidget* widget = MoneyWidget::Find();
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(Shown(widget), "0");
    Money::Instance().Add(1234567);
    // No call refreshes the widget between the Add and this check, so it must follow the wallet by
    // itself. The digits are shown without separators.
    EXPECT_EQ(Shown(widget), "1234567");
    ASSERT_NE(widget->Target(), nullptr);
    EXPECT_NE(widget->moneyTransform(), nullptr);
}

TEST_F(Wallet, AResetClearsEveryLiveDisplayAndTheStoredBalance) {
    h.Load(kSceneStart);
    // A second display beside the scene's own one, so the test fails if a change or a reset
    // reaches just one of them.
    MoneyWidget* second =
        MoneyWidget::Build(h.engine().Find("Canvas")->transform(), {0.5f, 0.5f}, {});
    h.Frames(2);
    MoneyWidget* first = MoneyWidget::Find();
    ASSERT_NE(first, second);
    Money::Instance().Add(120);
    ASSERT_EQ(Shown(first), "120");
    ASSERT_EQ(Shown(second), "120");
    // Called directly, past the confirmation that the settings panel puts in front of it.
    ResetProgressBtn::OnReset();
    EXPECT_EQ(Shown(first), "0");
    EXPECT_EQ(Shown(second), "0");
    EXPECT_EQ(Prefs::GetInt(Money::KEY_MONEY, -1), 0);
    // The game starts over from its first scene, and the wallet's displays leave with theirs.
    h.Frames(1);
    EXPECT_EQ(h.scene().buildIndex(), kScenePreload);
    // Every display has to unsubscribe when its scene goes. One left behind would be called on the
    // next balance change, after its object is gone.
    EXPECT_EQ(Money::Instance().onChangeMoney.ListenerCount(), 0u);
}

TEST_F(Wallet, TheSettingsResetAsksFirst) {
    Prefs::SetInt(Money::KEY_MONEY, 300);
    h.Load(kSceneStart);
    h.Frames(2);
    // Closed parts are not found by name: walk the screen's objects, hidden ones too.
    auto object = [&](const char* name) -> GameObject* {
        std::vector<RectTransform*> rects;
        for (const char* root : {"Canvas", "SettingsCanvas"})
            if (GameObject* r = h.engine().Find(root))
                r->GetComponentsInChildren<RectTransform>(rects, true);
        for (RectTransform* r : rects)
            if (r->gameObject()->name() == name) return r->gameObject();
        return nullptr;
    };
    auto button = [&](const char* name) {
        GameObject* o = object(name);
        return o ? o->GetComponent<Button>() : nullptr;
    };
    GameObject* panel = object("Settings");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->activeSelf());
    ASSERT_NE(button("SettingsBtn"), nullptr);
    // Invoke runs the click handlers directly, so these steps test what the buttons do, not
    // whether they would accept a press.
    button("SettingsBtn")->onClick.Invoke();
    EXPECT_TRUE(panel->activeSelf());
    button("ResetBtn")->onClick.Invoke();
    // Answering no leaves the 300 coins alone and brings the reset row back, so the question can
    // be asked again below.
    button("NoBtn")->onClick.Invoke();
    EXPECT_EQ(Money::Instance().getValue(), 300);
    EXPECT_TRUE(object("ResetRow")->activeSelf());
    button("ResetBtn")->onClick.Invoke();
    EXPECT_FALSE(object("ResetRow")->activeSelf());
    button("YesBtn")->onClick.Invoke();
    EXPECT_EQ(Money::Instance().getValue(), 0);
    h.Frames(1);
    EXPECT_EQ(h.scene().buildIndex(), kScenePreload);
}

TEST_F(Wallet, UnlockAllBuysAndBeatsTheCampaignAndEmptiesTheWallet) {
    Prefs::SetInt(Money::KEY_MONEY, 500);
    const auto& data = StateGame::data();
    ASSERT_TRUE(data && !data->leagues.empty());
    // The flag and the 4 extra likes are set so that Apply has something to undo. On untouched
    // data the checks for false and 0 could pass without it doing anything.
    data->leagues[0]->completed = true;
    data->leagues[0]->persons[0]->power.additionsStartLikes = 4;
    StateGame::SetPlayer(data->single->persons[0], data->single);
    UnlockAll::Apply();
    for (const auto& league : data->leagues) {
        EXPECT_FALSE(league->completed) << league->name;
        for (size_t i = 0; i < league->persons.size(); ++i) {
            const auto& p = league->persons[i];
            EXPECT_TRUE(p->price.acquired && p->defeated) << p->name;
            EXPECT_EQ(p->power.additionsStartLikes, 0) << p->name;
            // The last character of a league gets 5 and those before it 3: in a league of four,
            // indices 0 to 2 have 3 and index 3 has 5.
            EXPECT_EQ(p->price.buyPersonAdvertising, i + 1 == league->persons.size() ? 5 : 3)
                << p->name;
        }
    }
    for (const auto& p : data->single->persons)
        EXPECT_TRUE(p->price.acquired) << p->name;
    EXPECT_EQ(Prefs::GetString(StateGame::KEY_PLAYER, "x"), "");
    EXPECT_EQ(Money::Instance().getValue(), 0);
    // The unlocked state must reach the disk within Apply itself, as nothing else in this test
    // saves the game.
    EXPECT_TRUE(std::filesystem::exists(h.dataDir() / "SaveData.json"));
}

}  // namespace
}  // namespace bw
