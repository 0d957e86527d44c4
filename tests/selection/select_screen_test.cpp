// The selection screen in the start scene: the carousels follow the player, over-scrolling the
// character row changes league (never past the ends), the card shows the buttons of the
// character's state, purchases pay exactly, an advert count is on disk as soon as it grows, and
// a selection makes the next round's player.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/LeagueSO.h"
#include "characters/LeaguesData.h"
#include "characters/PersonSO.h"
#include "characters/SaveGame.h"
#include "characters/StateGame.h"
#include "economy/Money.h"
#include "economy/UpgradePurchase.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SelectScreen.h"
#include "selection/ASelectPlayerBtn.h"
#include "selection/LeagueScrollerItem.h"
#include "selection/LeagueScrollerItems.h"
#include "selection/PersonButtons.h"
#include "selection/PlayerScrollerChangeLeague.h"
#include "selection/PlayerScrollerItem.h"
#include "selection/ScrollersController.h"
#include "selection/ScrollingArrow.h"
#include "selection/SelectPlayerController.h"
#include "selection/SelectionReport.h"
#include "support/Harness.h"
#include "support/TestFiles.h"
#include "tutorial/TutorialRule.h"

#include <filesystem>

#include "platform/core/Input.h"
#include "platform/ui/Navigation.h"

namespace bw::test {
namespace {

using Names = std::vector<std::string>;

// Indexes the campaign leagues only. The roster is kept apart as data()->single, which is why the
// tables below write it as -1.
std::shared_ptr<LeagueSO> League(int index) {
    return StateGame::data()->GetLeague(index);
}

// The start scene with the selection screen open and settled.
ScrollersController* Open(Harness& h) {
    // A player past the tutorial: owned characters' cards offer both start-likes upgrades.
    UpgradeLesson()->SetIsCompleted(true);
    // The lesson is marked complete before the scene loads, so the cards are built with that
    // state. Two frames pass before the screen opens, and 90 more, a second and a half, let the
    // carousels come to rest.
    h.Load(1);
    h.Frames(2);
    OpenSelectScreen();
    h.Frames(90);
    return FindObjectOfType<ScrollersController>();
}

std::string CurrentName(ScrollersController* s) {
    // An empty name stands for no centred item or an item without a person, so callers can compare
    // names without checking for null.
    PlayerScrollerItem* item = s->CurPlayer();
    return item && item->person() ? item->person()->name : "";
}

TEST(SelectScreen, OpensOnThePlayersLeagueAndCharacter) {
    const struct { int league, person; } cases[] = {{0, 2}, {1, 0}, {2, 3}};
    for (const auto& c : cases) {
        Harness h;
        auto league = League(c.league);
        auto person = league->GetPerson(c.person);
        // The character has to be beaten, owned and set as the player before Open, since the
        // screen takes its starting position and the "ok" card from that state.
        person->defeated = person->price.acquired = true;
        StateGame::SetPlayer(person, league);
        ScrollersController* s = Open(h);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->curLeague(), league);
        EXPECT_EQ(CurrentName(s), person->name);
        EXPECT_EQ(SelectionReport::Last().league, league->name);
        EXPECT_EQ(SelectionReport::Last().character, person->name);
        // The names are compared as an ordered list, so a change in the order of the buttons fails
        // as well as a missing one.
        EXPECT_EQ(SelectionReport::Last().card, (Names{"ok", "upgrade", "upgrade_advert"}));
    }
}

TEST(SelectScreen, AnotherLeagueCentresItsFirstCharacter) {
    Harness h;
    ScrollersController* s = Open(h);
    auto* keys = FindObjectOfType<LeagueScrollerItems>();
    ASSERT_NE(keys, nullptr);
    LeagueScrollerItem* next = keys->GetNextScrollerItem();
    ASSERT_NE(next, nullptr);
    // Only the league is chosen here; the character row has to follow by itself within the next 90
    // frames and centre person 0.
    next->AssignCurItem();
    h.Frames(90);
    EXPECT_EQ(s->curLeague(), next->league());
    EXPECT_EQ(CurrentName(s), next->league()->GetPerson(0)->name);
}

// Drags the character row past an end and lets it settle.
void OverScroll(Harness& h, bool pastFirst) {
    // A fatal check returns from this helper only, and it needs a function that returns void, so
    // the helper hands nothing back.
    auto* change = FindObjectOfType<PlayerScrollerChangeLeague>();
    ASSERT_NE(change, nullptr);
    RectTransform* row = change->_content.Get();
    // A larger x is past the first character and a smaller one past the last. Five units beyond
    // the limit are enough to ask for another league.
    const float x = pastFirst ? change->centerForNext() + 5.0f : change->centerForPrev() - 5.0f;
    row->SetAnchoredPosition({x, row->anchoredPosition().y});
    // Two seconds cover both the change of league and the settling of the new row, so a second,
    // unwanted step would show up too.
    h.Frames(120);
}

TEST(SelectScreen, OverScrollingTheCharacterRowStepsOneLeagueAndStopsAtTheEnds) {
    const auto& data = StateGame::data();
    // Row order: the roster, then the campaign.
    const struct {
        // The roster has nothing before it and league 2 nothing after it, so {-1, true, -1} and
        // {2, false, 2} must stay where they are. The other rows move by exactly one, for example
        // from league 0 back to the roster.
        int from;  // -1: the roster
        bool pastFirst;
        int to;
    } cases[] = {
        {-1, true, -1}, {-1, false, 0}, {0, true, -1}, {0, false, 1},
        {1, false, 2},  {2, false, 2},  {2, true, 1},
    };
    for (const auto& c : cases) {
        Harness h;
        auto from = c.from < 0 ? StateGame::data()->single : League(c.from);
        auto want = c.to < 0 ? StateGame::data()->single : League(c.to);
        from->GetPerson(0)->defeated = true;
        StateGame::SetPlayer(from->GetPerson(0), from);
        ScrollersController* s = Open(h);
        ASSERT_EQ(s->curLeague(), from);
        OverScroll(h, c.pastFirst);
        EXPECT_EQ(s->curLeague()->name, want->name)
            << "from " << from->name << (c.pastFirst ? " past the first" : " past the last");
        // The row settles on a character of the league it shows.
        EXPECT_EQ(CurrentName(s).empty(), false);
        // Looking the centred name up in the expected league catches a row that still shows
        // characters of the league just left.
        EXPECT_NE(want->GetPerson(CurrentName(s)), nullptr);
    }
    (void)data;
}

TEST(SelectScreen, ArrowsShowWhereThereIsALeague) {
    // An arrow is off only at its own end of the row: left at the roster, right at league 2.
    // League 1 has neighbours on both sides and shows both.
    const struct {
        int league;
        bool left, right;
    } cases[] = {{-1, false, true}, {1, true, true}, {2, true, false}};
    for (const auto& c : cases) {
        Harness h;
        auto league = c.league < 0 ? StateGame::data()->single : League(c.league);
        StateGame::SetPlayer(league->GetPerson(0), league);
        Open(h);
        auto* arrows = FindObjectOfType<ScrollingArrow>();
        ASSERT_NE(arrows, nullptr);
        EXPECT_EQ(arrows->_leftArrow.Get()->activeSelf(), c.left) << league->name;
        EXPECT_EQ(arrows->_rightArrow.Get()->activeSelf(), c.right) << league->name;
    }
}

TEST(SelectScreen, TheCardShowsTheButtonsOfTheCharactersState) {
    // Being beaten comes before being owned: an owned character who is not beaten is still locked.
    // Among the beaten and owned, being the current player decides between "ok" and "select".
    const struct {
        const char* state;
        bool defeated, acquired, player;
        Names shown;
    } cases[] = {
        {"not beaten", false, false, false, {"locked"}},
        {"owned, not beaten", false, true, false, {"locked"}},
        {"beaten, the player's", true, true, true, {"ok", "upgrade", "upgrade_advert"}},
        {"beaten, owned", true, true, false, {"select", "upgrade", "upgrade_advert"}},
        {"beaten, not owned", true, false, false, {"buy", "advert"}},
    };
    for (const auto& c : cases) {
        Harness h;
        Open(h);
        auto* card = FindObjectOfType<PersonButtons>();
        ASSERT_NE(card, nullptr);
        auto league = League(0);
        auto person = league->GetPerson(1);
        // The state and the player are set before SetPerson, because the card chooses its buttons
        // from them. Character 1 must not already be the player, or the "select" row would show
        // "ok".
        person->defeated = c.defeated;
        person->price.acquired = c.acquired;
        if (c.player) StateGame::SetPlayer(person, league);
        card->SetPerson(Person(person, league));
        EXPECT_EQ(card->Shown(), c.shown) << c.state;
    }
}

// The card on a beaten character that is not owned yet.
PersonButtons* CardForPurchase(Harness& h, std::shared_ptr<PersonSO>& person) {
    // Opens the screen first and changes the character afterwards, then hands them to the card.
    // The person is returned through the reference so that tests can set prices and read ownership
    // on the same object.
    Open(h);
    auto league = League(0);
    person = league->GetPerson(1);
    person->defeated = true;
    person->price.acquired = false;
    auto* card = FindObjectOfType<PersonButtons>();
    card->SetPerson(Person(person, league));
    h.Frames(1);
    return card;
}

TEST(SelectScreen, ACoinPurchaseNeedsTheWholePriceAndNoMore) {
    // The two cases sit on either side of the limit: exactly the price, and one coin less. If the
    // price were 100, 100 coins would buy and 99 would not.
    for (const int shortBy : {0, 1}) {
        Harness h;
        std::shared_ptr<PersonSO> person;
        PersonButtons* card = CardForPurchase(h, person);
        // Clearing first makes the balance exactly the price minus shortBy, whatever the harness
        // started with.
        Money::Instance().Clear();
        Money::Instance().Add(person->price.buyPersonCoins - shortBy);
        h.Frames(1);
        BuyPlayerBtn* buy = card->_buyBtn.Get();
        ASSERT_TRUE(buy->gameObject()->activeSelf());
        EXPECT_EQ(buy->button()->enabled(), shortBy == 0);
        // The button is pressed even when coins are short, to show that a disabled button refuses
        // the press and that neither the balance nor the ownership changes.
        EXPECT_EQ(buy->button()->Press(), shortBy == 0);
        if (shortBy == 0) {
            EXPECT_TRUE(person->price.acquired);
            EXPECT_EQ(Money::Instance().getValue(), 0);
            EXPECT_EQ(card->Shown(), (Names{"select", "upgrade", "upgrade_advert"}));
        } else {
            EXPECT_FALSE(person->price.acquired);
            EXPECT_EQ(Money::Instance().getValue(), person->price.buyPersonCoins - 1);
            EXPECT_EQ(card->Shown(), (Names{"buy", "advert"}));
        }
    }
}

TEST(SelectScreen, TheBalanceReachingThePriceEnablesTheCoinPurchase) {
    Harness h;
    std::shared_ptr<PersonSO> person;
    PersonButtons* card = CardForPurchase(h, person);
    Money::Instance().Clear();
    h.Frames(1);
    BuyPlayerBtn* buy = card->_buyBtn.Get();
    EXPECT_FALSE(buy->button()->enabled());
    // There is no frame between the payment and the check, so the button has to react to the
    // change of balance itself, not to a later update.
    Money::Instance().Add(person->price.buyPersonCoins);  // a reward elsewhere
    EXPECT_TRUE(buy->button()->enabled());
}

// The advert count of `person` as the save file holds it.
int SavedAdverts(const PersonSO& person) {
    // Reads the file rather than the live objects. The negative results can't be mistaken for a
    // count: -1 means the save could not be parsed, -2 that it doesn't hold this person.
    std::string problem;
    const auto text = ReadText(SaveGame::FilePath());
    const auto save = SaveGame::Parse(text, &problem);
    if (!save) return -1;
    for (const auto& league : save->leagues)
        for (const auto& p : league.persons)
            if (p.name == person.name) return p.advertising;
    return -2;
}

TEST(SelectScreen, AnAdvertCountIsOnDiskAsSoonAsItGrows) {
    Harness h;
    std::shared_ptr<PersonSO> person;
    PersonButtons* card = CardForPurchase(h, person);
    person->price.buyPersonAdvertising = 3;
    person->price.CurViewedAdvertising = 0;
    AdvPlayerBtn* adv = card->_advBtn.Get();
    // The advert price was changed after the card received the person, so the card must be
    // refreshed before the reward.
    card->Refresh();
    adv->GetReward();
    EXPECT_EQ(SavedAdverts(*person), 1);
    // The label counts down what is left: 3 needed minus 1 viewed is 2.
    EXPECT_EQ(adv->_price.Get()->text(), "2");

    // The process dies here; the next one starts from the authored state and reads the file.
    person->price.CurViewedAdvertising = 0;
    // The count in memory was just set back to 0, so the 1 expected below can only come from the
    // file.
    SaveGame::LoadData();
    EXPECT_EQ(person->price.CurViewedAdvertising, 1);

    adv->GetReward();
    EXPECT_EQ(SavedAdverts(*person), 2);
    // The third of three adverts makes the character owned at once in memory, but the file keeps
    // 2. The count of 3 reaches it only after the screen closes.
    adv->GetReward();
    EXPECT_TRUE(person->price.acquired);
    EXPECT_EQ(card->Shown(), (Names{"select", "upgrade", "upgrade_advert"}));
    EXPECT_EQ(SavedAdverts(*person), 2) << "owning is saved when the screen closes";
    ASSERT_TRUE(CloseSelectScreen());
    h.Frames(2);
    EXPECT_EQ(SavedAdverts(*person), 3);
}

TEST(SelectScreen, SelectingMakesTheNextRoundsPlayer) {
    Harness h;
    Open(h);
    auto league = League(0);
    auto person = league->GetPerson(2);
    person->defeated = person->price.acquired = true;
    auto* controller = FindObjectOfType<SelectPlayerController>();
    // The choice goes through the controller here, not straight to the card, so the check of
    // Shown() also proves that the controller passes the person on.
    controller->AssignLeague(league);
    controller->AssignPerson(person);
    auto* card = FindObjectOfType<PersonButtons>();
    ASSERT_EQ(card->Shown(), (Names{"select", "upgrade", "upgrade_advert"}));
    ASSERT_TRUE(card->_selectBtn.Get()->button()->Press());
    EXPECT_EQ(card->Shown(), (Names{"ok", "upgrade", "upgrade_advert"}));
    EXPECT_EQ(StateGame::player()->personData, person);
    EXPECT_EQ(Prefs::GetString(StateGame::KEY_PLAYER, ""), person->name);
    // A new process reads the same player back.
    StateGame::ForgetForTests();
    // After the cached state is dropped, the player has to be found again from what was stored.
    // Names are compared because the person found need not be the same object.
    EXPECT_EQ(StateGame::player()->personData->name, person->name);
}

}  // namespace
}  // namespace bw::test

namespace bw::test {
namespace {

// A button of the open selection screen, by its object's name.
Button* ScreenButton(const std::string& name) {
    // The search begins at the root above the controller, so it covers the whole screen and
    // returns the first button with that name. It gives null when the screen is closed or has no
    // such button.
    std::vector<Button*> all;
    auto* controller = FindObjectOfType<SelectPlayerController>();
    if (!controller) return nullptr;
    controller->transform()->root()->gameObject()->GetComponentsInChildren<Button>(all, false);
    for (Button* b : all)
        if (b->gameObject()->name() == name) return b;
    return nullptr;
}

// The key is down for one frame and up for the next, so tapping the same key again counts as a new
// press instead of one long hold.
void Tap(Harness& h, Key key) {
    Input::FeedKey(key, true);
    h.Frames(1);
    Input::FeedKey(key, false);
    h.Frames(1);
}

// Keyboard alone: Left and Right browse the characters, Up and Down walk the focus ring over
// the card, and Enter presses the button the ring is on.
TEST(SelectScreen, TheKeyboardBrowsesTheRowAndPressesTheCardsButtons) {
    Harness h;
    ScrollersController* scrollers = Open(h);
    auto league = League(0);
    // With everyone beaten and owned, whichever character Right leads to has a select button.
    for (int i = 0; i < league->personsCount(); ++i)
        league->GetPerson(i)->defeated = league->GetPerson(i)->price.acquired = true;
    const std::string before = CurrentName(scrollers);
    Tap(h, Key::Right);
    h.Frames(60);
    const std::string after = CurrentName(scrollers);
    EXPECT_NE(after, before) << "Right steps to the next character";
    EXPECT_FALSE(Navigation::RingShown()) << "Left and Right belong to the row";

    Button* select = ScreenButton("SelectBtn");
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(select->gameObject()->activeInHierarchy()) << "an owned, not chosen character";
    // Down from the top, then Up from the bottom row: the ring reaches it one way or the other.
    for (Key key : {Key::Down, Key::Up})
        for (int i = 0; i < 6 && Navigation::focused() != select; ++i)
            Tap(h, key);
    // Each direction gets at most six taps and stops once the ring is on the button, so an
    // unreachable button fails here instead of looping without end.
    ASSERT_EQ(Navigation::focused(), select) << "the arrows reach the card's select button";
    EXPECT_TRUE(Navigation::RingShown());
    Tap(h, Key::Enter);
    h.Frames(2);
    // Enter must choose the character browsed to, whose name was taken before the ring began to
    // move.
    EXPECT_EQ(StateGame::player()->personData->name, after);
}

// The ring starts on the card's main action rather than Back, and browsing to another
// character takes it off the old card, so Enter never lands on a button the player left.
TEST(SelectScreen, TheRingStartsOnTheCardsMainActionAndBrowsingTakesItOffTheOldCard) {
    Harness h;
    ScrollersController* scrollers = Open(h);
    auto league = League(0);
    for (int i = 0; i < league->personsCount(); ++i)
        league->GetPerson(i)->defeated = league->GetPerson(i)->price.acquired = true;
    // The first arrow key only brings the ring up, and it must land on the main action: "ok" here,
    // as the row still shows the player.
    Tap(h, Key::Down);
    ASSERT_TRUE(Navigation::RingShown());
    EXPECT_EQ(Navigation::focused(), ScreenButton("OkBtn")) << "the player's own character";

    const std::string before = CurrentName(scrollers);
    Tap(h, Key::Right);
    h.Frames(60);
    ASSERT_NE(CurrentName(scrollers), before);
    EXPECT_FALSE(Navigation::RingShown()) << "the old card's button is not kept";
    // Browsing took the ring away, so Up starts afresh on the new card. Its main action is now
    // select, because this character is owned but not the player.
    Tap(h, Key::Up);
    EXPECT_EQ(Navigation::focused(), ScreenButton("SelectBtn")) << "an owned, not chosen one";
    Tap(h, Key::Enter);
    h.Frames(2);
    EXPECT_EQ(StateGame::player()->personData->name, CurrentName(scrollers));
}

TEST(SelectScreen, EscTheBackButtonAndOkCloseItAndSaveTheVisit) {
    for (const std::string how : {"Esc", "BackBtn", "OkBtn"}) {
        Harness h;
        Open(h);
        ASSERT_TRUE(SelectScreenOpen());
        // The old save is removed while the screen is open, so a file found afterwards must have
        // been written by closing it. Removing a file that doesn't exist is not an error.
        std::filesystem::remove(SaveGame::FilePath());
        if (how == "Esc") {
            // Escape is held for one frame; the two frames after the branch then give every way of
            // closing the same time to finish.
            Input::FeedKey(Key::Escape, true);
            h.Frames(1);
            Input::FeedKey(Key::Escape, false);
        } else {
            Button* button = ScreenButton(how);
            ASSERT_NE(button, nullptr) << how;
            ASSERT_TRUE(button->Press()) << how;
        }
        h.Frames(2);
        EXPECT_FALSE(SelectScreenOpen()) << how;
        EXPECT_TRUE(std::filesystem::exists(SaveGame::FilePath())) << how;
        EXPECT_EQ(FindObjectOfType<SelectPlayerController>(), nullptr) << how;
        // Escape must be used up by the screen and not also be taken as a wish to leave the game.
        EXPECT_FALSE(Input::QuitRequested()) << how << ": the screen closes, not the game";
    }
}

}  // namespace
}  // namespace bw::test
