// The start-likes upgrade: the price of each step, the target gap it shares with the round,
// the card's coin and advert buttons, the tutorial lesson that opens them, the next round
// starting from the bought likes, and a purchase that survives a crash whole or not at all.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "characters/LeagueSO.h"
#include "characters/LeaguesData.h"
#include "characters/PersonSO.h"
#include "characters/SaveGame.h"
#include "characters/StateGame.h"
#include "economy/AdvBuyStartLikesBtn.h"
#include "economy/BuyStartLikesBtn.h"
#include "economy/Money.h"
#include "economy/ShowStartLike.h"
#include "economy/Upgrade.h"
#include "economy/UpgradePurchase.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "round/RoundTypes.h"
#include "scenes/Scenes.h"
#include "scenes/SelectScreen.h"
#include "scoring/ScoreController.h"
#include "selection/PersonButtons.h"
#include "selection/PlayerScrollerItem.h"
#include "selection/ScrollersController.h"
#include "shell/PrivacyPolicy.h"
#include "support/Harness.h"
#include "support/ScriptedAnalyticsSink.h"
#include "support/SdlEvents.h"
#include "support/TestFiles.h"
#include "tutorial/TutorialRule.h"

namespace bw::test {
namespace {

using Names = std::vector<std::string>;

TEST(StartLikesPrice, FollowsTheShrinkingMultiplierLevelByLevel) {
    const Upgrade upgrade;
    // The first number is likes already bought, five to a level, and the price is that of the next
    // step. With 10 bought the level is 2 and the price 110. With 6 the part level rounds up to 2
    // as well, giving the same 110.
    const struct {
        int bought, price;
    } cases[] = {{0, 50},
                 {5, 70},
                 {10, 110},
                 {15, 150},
                 {20, 210},
                 {25, 290},
                 {30, 400},
                 {60, 1600},
                 {100, 6870},
                 // a part level counts as the whole next one
                 {3, 70},
                 {1, 70},
                 {6, 110}};
    for (const auto& c : cases)
        EXPECT_EQ(upgrade.GetPrice(c.bought), c.price) << c.bought << " bought";
}

TEST(StartLikesPrice, RoundsHalfTensToTheEvenTen) {
    const struct {
        int startPrice, price;
    } cases[] = {{25, 20}, {35, 40}, {45, 40}, {55, 60}, {54, 50}};
    // Nothing is bought, so the multiplier plays no part and only the rounding shows: 25 is 2.5
    // tens and goes to 2, 35 is 3.5 and goes to 4, while 54 is no half and simply goes to the
    // nearest, 50.
    for (const auto& c : cases) {
        Upgrade upgrade;
        upgrade._startPrice = c.startPrice;
        EXPECT_EQ(upgrade.GetPrice(0), c.price) << c.startPrice;
    }
}

TEST(StartLikesPrice, TheMultiplierStaysAtItsFloorFromTheTwelfthLevel) {
    // Prices this high round by a few tens at most, so the step from level to level shows
    // the multiplier itself.
    const Upgrade upgrade;
    // Price of one level over the price of the level before. The cast comes before the division,
    // as dividing two ints would cut the ratio down to 1.
    auto ratio = [&](int level) {
        return static_cast<double>(upgrade.GetPrice((level + 1) * 5)) / upgrade.GetPrice(level * 5);
    };
    for (int level : {30, 40, 50})
        EXPECT_NEAR(ratio(level), 1.2, 0.002) << level;
    // Levels 4 and 5 cost 210 and 290, a ratio of about 1.381. The tolerance is wider than above
    // because rounding to tens weighs more on small prices.
    EXPECT_NEAR(ratio(4), 1.375, 0.03) << "above the floor before it";
}

TEST(StartLikesPrice, EndsWhereNoWalletHoldsThePriceOrTheSaveTheLikes) {
    const Upgrade upgrade;
    int last = 0;
    int bought = 0;
    // Climbs step by step as a player would. Each price must exceed the last, and the assert ends
    // the test at the first one that does not.
    while (upgrade.IsNotLimit(bought)) {
        const int price = upgrade.GetPrice(bought);
        ASSERT_GT(price, last) << bought;
        last = price;
        bought += upgrade.AddLikesOneUpgrade();
    }
    // At the limit GetPrice answers with the marker kUnbuyable instead of a number, so callers
    // have to expect it as a possible price.
    EXPECT_EQ(upgrade.GetPrice(bought), Upgrade::kUnbuyable);
    EXPECT_GT(bought, 100);
    // A table that never grows still stops where the save keeps no more likes.
    Upgrade free;
    // With both multipliers at 1 the price stays at 50 and never stops the climb, which leaves the
    // cap on likes. A step of 5 from kMaxAmount - 5 lands exactly on the cap and is allowed; from
    // kMaxAmount - 4 it would pass it by one.
    free._multiplierStart = free._multiplierMin = 1.0f;
    EXPECT_EQ(free.GetPrice(kMaxAmount - 5), 50);
    EXPECT_EQ(free.GetPrice(kMaxAmount - 4), Upgrade::kUnbuyable);
}

TEST(StartLikesTarget, KeepsTheDifferenceLimitAboveThePlayersStart) {
    const Upgrade upgrade;
    // The target is the larger of the opponent's own target and the player's start plus 20. A
    // start of 20 gives 40 either way, 21 pushes the target to 41, and 0 against 0 still leaves a
    // gap of 20.
    const struct {
        int scoreTarget, start, target;
    } cases[] = {{40, 10, 40}, {40, 20, 40}, {40, 21, 41}, {40, 45, 65}, {0, 0, 20}};
    for (const auto& c : cases)
        EXPECT_EQ(upgrade.TargetFor(c.scoreTarget, c.start), c.target)
            << c.scoreTarget << "/" << c.start;
}

// A character's bought likes in the save file and the coins in the preference file.
std::pair<int, int> OnDisk(const std::string& name) {
    std::string problem;
    // Reads the files and not the game's live objects, so a purchase held only in memory does not
    // show up here.
    const auto save = SaveGame::Parse(ReadText(SaveGame::FilePath()), &problem);
    // Stays at -1 when the save cannot be parsed or holds no character of that name, which keeps
    // both apart from a character with 0 bought likes.
    int likes = -1;
    if (save) {
        for (const auto& league : save->leagues)
            for (const auto& p : league.persons)
                if (p.name == name) likes = p.additionsStartLikes;
        for (const auto& p : save->single.persons)
            if (p.name == name) likes = p.additionsStartLikes;
    }
    // The last argument turns exceptions off: broken text yields a discarded value, which is no
    // object, and the coins are then reported as -1.
    const auto prefs = nlohmann::json::parse(ReadText(Prefs::FilePath()), nullptr, false);
    const int money = prefs.is_object() ? prefs.value(std::string(Money::KEY_MONEY), -1) : -1;
    return {likes, money};
}

// A new process on the same data folder: the wallet and the catalogue read afresh.
void Relaunch() {
    // Everything kept in memory is dropped or read again from disk. Skipping one of these would
    // let a value survive that a real restart loses, and hide a missing write.
    Money::ForgetForTests();
    Prefs::Reload();
    StateGame::ForgetForTests();
    // Called for its effect, not its result: the catalogue is loaded again here, before the test
    // looks at anything.
    StateGame::data();
}

// The selection screen open on the player's own character, its upgrade lesson done or not.
struct Card {
    // Declared first, so it exists before the members that need the engine and is destroyed after
    // them.
    Harness h;
    ScriptedAnalyticsSink events;
    std::shared_ptr<PersonSO> person;
    // These three point at components that belong to the scene, and stay null if the screen does
    // not show them.
    PersonButtons* card = nullptr;
    BuyStartLikesBtn* coins = nullptr;
    AdvBuyStartLikesBtn* advert = nullptr;

    // The order matters: the lesson flag is set before the scene loads, and the bought likes and
    // the coins before the selection screen opens, so the card is built from the state under test
    // and needs no refresh.
    explicit Card(int money, int bought = 0, bool lessonDone = true) {
        Prefs::SetInt(PrivacyPolicy::kPrefKey, 1);
        UpgradeLesson()->SetIsCompleted(lessonDone);
        h.Load(1);
        h.Frames(2);
        person = StateGame::player()->personData;
        person->power.additionsStartLikes = bought;
        // Emptied first, so that the Add leaves exactly the requested amount whatever the store
        // held.
        Money::Instance().Clear();
        Money::Instance().Add(money);
        OpenSelectScreen();
        // Time for the screen to come up, since the lookups below would otherwise run before the
        // card is there.
        h.Frames(90);
        card = FindObjectOfType<PersonButtons>();
        coins = FindObjectOfType<BuyStartLikesBtn>();
        advert = FindObjectOfType<AdvBuyStartLikesBtn>();
    }

    std::string Price() const { return std::string(coins->_priceTxt.Get()->text()); }
    // Tells whether the object's own switch is on. A hidden parent is not noticed, and a missing
    // object counts as not showing.
    bool Showing(const BuyStartLikesBtn::ContentBtn& content) const {
        const GameObject* o = content._object.Get();
        return o && o->activeSelf();
    }
    // The number on the scroller item of the chosen character: its own start likes plus the bought
    // ones.
    std::string Badge() {
        PlayerScrollerItem* item = FindObjectOfType<ScrollersController>()->CurPlayer();
        return std::string(item->_startLikesCountTxt.Get()->text());
    }
    // The character's bought likes and the coins, as the files on disk hold them.
    std::pair<int, int> Stored() const { return OnDisk(person->name); }
};

TEST(StartLikesCard, AnOwnedCharacterShowsBothUpgradesWithTheNextPrice) {
    Card c(1000, 10);
    ASSERT_NE(c.coins, nullptr);
    ASSERT_NE(c.advert, nullptr);
    // Compared as a list, so the order of the buttons counts as well as their presence.
    EXPECT_EQ(c.card->Shown(), (Names{"ok", "upgrade", "upgrade_advert"}));
    EXPECT_EQ(c.Price(), "110");
    EXPECT_TRUE(c.Showing(c.coins->_buyContent));
    EXPECT_FALSE(c.Showing(c.coins->_limitContent));
}

TEST(StartLikesCard, TheWholePriceBuysAStepAndOneCoinShortBuysNothing) {
    // The first price is 50, so the two rounds hold 50 and 49 coins, the exact edge of what is
    // enough.
    for (const int shortBy : {0, 1}) {
        Card c(50 - shortBy);
        const int start = c.person->power.startLikes;
        BuyStartLikesBtn* coins = c.coins;
        EXPECT_EQ(coins->button()->enabled(), shortBy == 0) << shortBy;
        EXPECT_EQ(coins->button()->Press(), shortBy == 0) << shortBy;
        // Even a call past the disabled button charges nothing it cannot pay.
        coins->OnBuyUpgrade();
        if (shortBy == 0) {
            // Press has already taken the 50 coins here, so the direct call after it met a price
            // of 70 with an empty wallet. Had it gone through, there would be 10 likes and two
            // events.
            EXPECT_EQ(c.person->power.additionsStartLikes, 5);
            EXPECT_EQ(Money::Instance().getValue(), 0);
            EXPECT_EQ(c.Price(), "70");
            EXPECT_FALSE(coins->button()->enabled());
            EXPECT_EQ(c.Badge(), std::to_string(start + 5));
            const auto sent = c.events.Named("character_upgrade");
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(c.Stored(), std::make_pair(5, 0)) << "on disk at once";
        } else {
            EXPECT_EQ(c.person->power.additionsStartLikes, 0);
            EXPECT_EQ(Money::Instance().getValue(), 49);
            EXPECT_EQ(c.Price(), "50");
            EXPECT_EQ(c.events.Count("character_upgrade"), 0);
        }
    }
}

// A mouse click as the window delivers it (SDL's queue, read by the game's own event pump) at
// the coin button's centre: it buys exactly as the keys do, and a greyed button takes nothing.
TEST(StartLikesCard, AMouseClickOnTheCoinButtonBuysAStep) {
    const struct { int money, bought, coinsAfter; } cases[] = {{1000, 5, 950}, {49, 0, 49}};
    for (const auto& k : cases) {
        // Made before the card and so destroyed after it, which keeps the event source in place
        // for as long as the game runs.
        SdlEvents window;
        Card c(k.money);
        const RectTransform* rect = RectTransform::Of(c.coins->gameObject());
        const Rect r = rect->rect();
        // The centre is worked out in the button's own coordinates, whose origin need not be a
        // corner, and then carried to screen pixels, which is what a mouse event holds.
        const Vec2 centre = rect->LocalToScreen().Apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
        SdlEvents::Click(static_cast<int>(centre.x), static_cast<int>(centre.y));
        // Pump only reads the queue and a frame lets the game act on it, so both are repeated a
        // few times until the click has run its course.
        for (int i = 0; i < 3; ++i) {
            SdlEvents::Pump();
            c.h.Frames(1);
        }
        EXPECT_EQ(c.person->power.additionsStartLikes, k.bought) << k.money;
        EXPECT_EQ(Money::Instance().getValue(), k.coinsAfter) << k.money;
        EXPECT_EQ(c.Stored(), std::make_pair(k.bought, k.coinsAfter)) << k.money;
    }
}

TEST(StartLikesCard, TheButtonFollowsTheWallet) {
    // With 5 likes bought the price is 70, so 69 coins are one short. The changes below go to the
    // wallet alone, and the button has to react without a refresh or a new frame.
    Card c(69, 5);
    EXPECT_FALSE(c.coins->button()->enabled());
    Money::Instance().Add(1);  // a reward elsewhere
    EXPECT_TRUE(c.coins->button()->enabled());
    Money::Instance().Subtract(30);
    EXPECT_FALSE(c.coins->button()->enabled());
}

TEST(StartLikesCard, AtTheLastStepTheCoinButtonShowsItsTopAndChargesNothing) {
    const Upgrade upgrade;
    // Finds the highest number of likes the rules allow by the same climb a player makes, so the
    // test still holds if the tuning changes.
    int top = 0;
    while (upgrade.IsNotLimit(top))
        top += upgrade.AddLikesOneUpgrade();
    // The wallet is full, so a disabled button can only come from the limit and not from missing
    // coins.
    Card c(Money::kMax, top);
    EXPECT_FALSE(c.coins->button()->enabled());
    EXPECT_FALSE(c.Showing(c.coins->_buyContent));
    EXPECT_TRUE(c.Showing(c.coins->_limitContent));
    // Both upgrades are called past their buttons: the limit must be kept by the purchase itself
    // and not just by the greyed controls.
    c.coins->OnBuyUpgrade();
    c.advert->GetReward();
    EXPECT_EQ(c.person->power.additionsStartLikes, top);
    EXPECT_EQ(Money::Instance().getValue(), Money::kMax);
    c.advert->Refresh(true);
    EXPECT_FALSE(c.advert->button()->interactable());
}

TEST(StartLikesCard, AnAdvertStepCostsNoCoinsAndRaisesTheCoinPrice) {
    // Chosen between the first price of 50 and the second of 70: the same wallet goes from enough
    // to too little without a coin being spent.
    Card c(60);
    ASSERT_EQ(c.Price(), "50");
    c.advert->GetReward();
    EXPECT_EQ(c.person->power.additionsStartLikes, 5);
    EXPECT_EQ(Money::Instance().getValue(), 60);
    EXPECT_EQ(c.Price(), "70");
    EXPECT_FALSE(c.coins->button()->enabled()) << "60 coins no longer reach the price";
    EXPECT_EQ(c.events.Count("character_upgrade_by_rewarded_ad"), 1);
    EXPECT_EQ(c.Stored(), std::make_pair(5, 60));
}

TEST(StartLikesCard, BeforeTheLessonOnlyTheCoinButtonShowsAndItsPriceWaits) {
    const struct {
        bool lessonDone;
        Names shown;
        std::string price;
    } cases[] = {{false, {"ok", "upgrade"}, ""}, {true, {"ok", "upgrade", "upgrade_advert"}, "50"}};
    for (const auto& k : cases) {
        Card c(100, 0, k.lessonDone);
        EXPECT_EQ(c.card->Shown(), k.shown) << k.lessonDone;
        EXPECT_EQ(c.Price(), k.price) << k.lessonDone;
        // 100 coins cover the price of 50 in both cases, so the lesson changes what is shown but
        // not whether the button can be pressed.
        EXPECT_TRUE(c.coins->button()->enabled()) << "the wallet still decides";
    }
}

TEST(StartLikesCard, ShowStartLikeWritesThePlayersEffectiveStartLikes) {
    Harness h;
    const auto player = StateGame::player()->personData;
    player->power.additionsStartLikes = 15;
    // A bare object with a label and the component, without any screen. The label is assigned
    // before the first frame, because the text is checked after just that one.
    GameObject* o = h.scene().CreateObject("StartLikes");
    auto* label = o->AddComponent<Text>();
    auto* show = o->AddComponent<ShowStartLike>();
    show->startLikes = label;
    h.Frames(1);
    EXPECT_EQ(std::string(label->text()), std::to_string(player->power.startLikes + 15));
}

TEST(StartLikesRound, TheNextRoundStartsFromTheBoughtLikes) {
    Card c(1000, 40);
    ASSERT_TRUE(c.coins->button()->Press());
    ASSERT_TRUE(CloseSelectScreen());
    c.h.Frames(2);
    const auto player = StateGame::player()->personData;
    const auto opponent = StateGame::opponent()->personData;
    // The 40 likes given to the card plus the 5 bought by the press. It is worked out before the
    // round loads, so the round is compared with a number it cannot have touched.
    const int start = player->power.startLikes + 45;
    const Upgrade upgrade;
    c.h.Load(kSceneRound);
    c.h.Frames(2);
    auto* score = FindObjectOfType<ScoreController>();
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(player->score.like, start);
    EXPECT_EQ(player->score.diffScore, start);
    EXPECT_EQ(score->ScoreTarget(), upgrade.TargetFor(opponent->power.scoreTarget, start));
    // Stricter than the check before it: the target is the larger of two values, and here the one
    // from the player's start has to be the larger, not the opponent's own.
    EXPECT_EQ(score->ScoreTarget(), start + upgrade.DifferenceLimit()) << "the target follows";
}

// The state right after the save file took a purchase and before the wallet did: the next
// launch finishes the charge.
TEST(StartLikesCrash, ALaunchAfterTheSaveFinishesTheCharge) {
    Harness h;
    Money::ForgetForTests();
    Money::Instance().Add(500);
    const auto person = StateGame::player()->personData;
    const std::string name = person->name;
    person->power.additionsStartLikes = 5;
    // The save carries a charge with a number and the balance to be left, not the amount to take:
    // 500 - 50 = 450. The number is one above the last finished one in the preferences, which
    // marks this charge as still open.
    ASSERT_TRUE(SaveGame::SaveDataWithCharge({Prefs::GetInt(SaveGame::kChargeKey, 0) + 1, 450}));
    ASSERT_EQ(OnDisk(name), std::make_pair(5, 500)) << "killed before the wallet's write";
    Relaunch();
    EXPECT_EQ(Money::Instance().getValue(), 450);
    EXPECT_EQ(StateGame::player()->personData->power.additionsStartLikes, 5);
    EXPECT_EQ(OnDisk(name), std::make_pair(5, 450));
    // The charge is finished once: coins earned since stay, across later saves and launches.
    Money::Instance().Add(20);
    Relaunch();
    // 450 + 20. Since a charge sets a balance, finishing it a second time would put the wallet
    // back to 450 and lose the 20 coins.
    EXPECT_EQ(Money::Instance().getValue(), 470);
    // An ordinary save without a charge, to show that it does not bring the finished one back
    // either.
    ASSERT_TRUE(SaveGame::SaveData());
    Relaunch();
    EXPECT_EQ(Money::Instance().getValue(), 470);
}

// Buys steps as fast as it can in a child process, and kills it at a chosen moment.
void KilledWhileBuying(useconds_t after) {
    const pid_t child = fork();
    // The child must never return from this branch, or it would go on running the test suite as a
    // second copy. It either loops until it is killed or leaves through _exit.
    if (child == 0) {
        // A process of its own on the same data folder, as a relaunch would find it.
        Prefs::Reload();
        StateGame::ForgetForTests();
        Money::ForgetForTests();
        const auto person = StateGame::player()->personData;
        const Upgrade upgrade;
        for (;;) {
            const int price = upgrade.GetPrice(person->power.additionsStartLikes);
            // Ends the buying once the next price is out of reach, in case that happens before the
            // kill.
            if (!Money::Instance().IncomeCheck(price)) break;
            upgrade_purchase::BuyStep(*person, upgrade, Money::Instance(), price);
        }
        // Leaves without running destructors or exit handlers, so the child does not tear down its
        // copy of the parent's test state.
        _exit(0);
    }
    usleep(after);
    // SIGKILL cannot be caught or delayed, so the child gets no chance to finish a write. If it
    // has already ended it still keeps its process number until the wait below.
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so the parent does not read the files while purchases
    // are still being written.
    waitpid(child, &status, 0);
}

TEST(StartLikesCrash, AKillDuringPurchasesKeepsCoinsAndLikesAgreeing) {
    const Upgrade upgrade;
    // Close to the top of a 32-bit int yet within it, so that the coins last for many purchases
    // and the kill has something to interrupt.
    constexpr int kCoins = 2'000'000'000;
    // In microseconds, from 2 to 150 thousandths of a second, to let the kill fall at different
    // points. A kill before the first purchase is a valid outcome too: no likes and all the coins.
    for (const useconds_t after : {2000u, 9000u, 25000u, 60000u, 150000u}) {
        Harness h;
        UpgradeLesson()->SetIsCompleted(true);
        Money::ForgetForTests();
        Money::Instance().Add(kCoins);
        // Puts a complete save on disk before the fork, so the child and the later relaunch start
        // from the same known state.
        ASSERT_TRUE(SaveGame::SaveData());
        const std::string name = StateGame::player()->personData->name;
        KilledWhileBuying(after);
        Relaunch();
        const auto person = StateGame::player()->personData;
        ASSERT_EQ(person->name, name);
        long long paid = 0;
        // Rebuilds the amount spent from the likes alone, adding the price of each step up to
        // them. For 10 likes that is 50 + 70 = 120.
        for (int bought = 0; bought < person->power.additionsStartLikes;
             bought += upgrade.AddLikesOneUpgrade())
            paid += upgrade.GetPrice(bought);
        // Holds on both sides of a cut: likes without their charge would leave too many coins, and
        // a charge without its likes too few.
        EXPECT_EQ(Money::Instance().getValue(), kCoins - paid)
            << person->power.additionsStartLikes << " likes bought, killed after " << after;
    }
}

}  // namespace
}  // namespace bw::test
