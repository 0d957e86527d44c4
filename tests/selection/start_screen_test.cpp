// The start screen over the real league catalogue: the campaign walk, the progress circles and
// bar, the tower of the league, and the round scene waiting behind the PLAY button.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "characters/StateGame.h"
#include "outcome/GameEnd.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/locale/Localization.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "selection/LeagueProgress.h"
#include "selection/LeagueProgressCircle.h"
#include "selection/StartController.h"
#include "selection/TowerUI.h"
#include "shell/LoadScene.h"
#include "shell/LocalizationManager.h"
#include "support/Harness.h"

namespace bw {
namespace {

// The pointer leads into the catalogue that the start screen reads, so flags written through it
// set up the campaign for the code under test.
std::shared_ptr<LeagueSO> League(int index) {
    return StateGame::data()->GetLeague(index);
}

// Beats characters from the front of the league, so Beat(0, 2) marks indexes 0 and 1 and leaves 2
// as the next opponent. The count must not exceed the league's size, as nothing checks it here.
// The league's completed flag is left alone even when everyone is beaten, which the walk across a
// league boundary relies on.
void Beat(int league, int count) {
    const auto l = League(league);
    for (int i = 0; i < count; ++i)
        l->persons[static_cast<size_t>(i)]->defeated = true;
}

// Unlike Beat, this also marks the leagues completed, as in a campaign that is truly over.
void BeatEverything() {
    for (const auto& l : StateGame::data()->leagues) {
        l->completed = true;
        for (const auto& p : l->persons)
            p->defeated = true;
    }
}

// A missing opponent gives a placeholder, so a comparison fails with readable text instead of
// dereferencing null.
std::string OpponentName() {
    const auto o = StateGame::opponent();
    return o && o->personData ? o->personData->name : "<none>";
}

std::string OpponentLeague() {
    const auto o = StateGame::opponent();
    return o && o->league ? o->league->name : "<none>";
}

TEST(StartCampaignWalk, FindsTheNextOpponentAcrossLeaguesAndAtTheEnd) {
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing and
        // convert to it just as BeatEverything does.
        void (*setup)();
        bool found;
        int league;         // expected league's campaign index
        int person;         // expected opponent's index in it
        int completedUpTo;  // leagues below this index end up completed
    };
    const Case cases[] = {
        {"fresh campaign", [] {}, true, 0, 0, 0},
        {"two beaten", [] { Beat(0, 2); }, true, 0, 2, 0},
        // Everyone in the first league beaten but the league not yet marked: the walk marks it
        // on the way and moves on to the next league's first character.
        {"across a league boundary", [] { Beat(0, 5); }, true, 1, 0, 1},
        {"at the very end", BeatEverything, false, 2, 4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::Harness h;
        c.setup();
        // This call has to come before the checks below, since it both picks the opponent and
        // marks finished leagues. At the very end it returns false but still leaves the last
        // league's final character as the opponent.
        EXPECT_EQ(StartController::AssignOpponent(), c.found);
        const auto league = League(c.league);
        EXPECT_EQ(OpponentLeague(), league->name);
        EXPECT_EQ(OpponentName(), league->persons[static_cast<size_t>(c.person)]->name);
        for (int i = 0; i < StateGame::data()->leaguesCount(); ++i)
            EXPECT_EQ(League(i)->completed, i < c.completedUpTo) << "league " << i;
    }
}

TEST(StartCampaignWalk, AFinishedCampaignOffersTheFinalBossAgainWithThePanel) {
    test::Harness h;
    BeatEverything();
    const auto boss = League(2)->GetBoss();
    // Loading the start scene clears the boss's defeated flag, so the loop sets it again to
    // recreate a finished campaign. The second visit shows that the same boss is offered each
    // time, not just once.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        h.Load(kSceneStart);
        h.Frames(2);
        EXPECT_EQ(OpponentName(), boss->name);
        EXPECT_FALSE(boss->defeated) << "the final boss can be fought again";
        GameEnd* end = FindObjectOfType<GameEnd>(true);
        ASSERT_NE(end, nullptr);
        EXPECT_TRUE(end->IsOpen());
        boss->defeated = true;  // beaten again: the next visit finds the same boss
    }
    Text* left = h.engine()
                     .Find("OpponentsLeft")
                     ->transform()
                     ->GetChild(0)
                     ->gameObject()
                     ->GetComponent<Text>();
    // No frame has run since the loop marked the boss beaten again, so the text is still what the
    // second visit wrote: only the boss left to fight.
    EXPECT_EQ(left->text(), "1");
}

// What one circle shows.
struct Face {
    // The boss mark is independent of the other three, so it appears together with current or
    // next.
    bool defeat, current, next, boss;
    bool operator==(const Face&) const = default;
};

// The faces come in the order of the row's children, which the expected lists rely on. A missing
// row gives an empty list, and children without the circle component are skipped.
std::vector<Face> Circles(test::Harness& h) {
    std::vector<Face> out;
    GameObject* progress = h.engine().Find("LeagueProgress");
    Transform* row = progress ? progress->transform()->GetChild(0) : nullptr;
    if (!row) return out;
    for (int i = 0; i < row->childCount(); ++i) {
        auto* c = row->GetChild(i)->gameObject()->GetComponent<LeagueProgressCircle>();
        if (!c) continue;
        out.push_back({c->defeat.Get()->activeSelf(), c->current.Get()->activeSelf(),
                       c->next.Get()->activeSelf(), c->boss.Get()->activeSelf()});
    }
    return out;
}

// The bar counts only the characters before the boss, so two beaten out of five gives 2 / 4 = 0.5.
TEST(StartLeagueProgress, CirclesAndBarForALeagueOfFive) {
    constexpr Face kBeaten{true, false, false, false};
    constexpr Face kCurrent{false, true, false, false};
    constexpr Face kNext{false, false, true, false};
    constexpr Face kBossNext{false, false, true, true};
    constexpr Face kBossCurrent{false, true, false, true};
    struct Case {
        int beaten;
        std::vector<Face> faces;
        float bar;
    };
    const Case cases[] = {
        {0, {kCurrent, kNext, kNext, kNext, kBossNext}, 0.0f},
        {2, {kBeaten, kBeaten, kCurrent, kNext, kBossNext}, 0.5f},
        // All but the boss beaten: the bar is full.
        {4, {kBeaten, kBeaten, kBeaten, kBeaten, kBossCurrent}, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beaten);
        // Each case takes a new harness because Beat only sets flags and never clears them.
        test::Harness h;
        Beat(0, c.beaten);
        h.Load(kSceneStart);
        h.Frames(2);
        EXPECT_EQ(Circles(h), c.faces);
        Slider* bar = h.engine().Find("LeagueSlider")->GetComponent<Slider>();
        EXPECT_FLOAT_EQ(bar->value(), c.bar);
        Text* left = h.engine()
                         .Find("OpponentsLeft")
                         ->transform()
                         ->GetChild(0)
                         ->gameObject()
                         ->GetComponent<Text>();
        // The number left includes the boss, unlike the bar: with four beaten the bar is full, yet
        // this reads "1".
        EXPECT_EQ(left->text(), std::to_string(5 - c.beaten));
    }
}

// The bar is the number defeated over the persons less one, held at 1: three of five gives 3 / 4 =
// 0.75, and five of five would give 5 / 4 but stays at 1.
TEST(StartLeagueProgress, BarAndSpacingRules) {
    struct Case {
        int defeated, persons;
        float bar;
    };
    // A league of one has nobody before its boss: full at once, no division by zero.
    for (const Case& c : {Case{0, 5, 0.0f}, Case{3, 5, 0.75f}, Case{5, 5, 1.0f}, Case{0, 2, 0.0f},
                          Case{1, 2, 1.0f}, Case{0, 1, 1.0f}, Case{1, 1, 1.0f}})
        EXPECT_FLOAT_EQ(LeagueProgress::SliderValue(c.defeated, c.persons), c.bar)
            << c.defeated << " of " << c.persons;
    // Five circles of 100 take 500 of the 680, and the remaining 180 is shared by four gaps, 45
    // each. A single circle has no gaps, so its spacing is 0.
    EXPECT_FLOAT_EQ(LeagueProgress::Spacing(680.0f, 100.0f, 5), 45.0f);
    EXPECT_FLOAT_EQ(LeagueProgress::Spacing(680.0f, 100.0f, 1), 0.0f);
}

TEST(StartLeagueProgress, TheCirclesSpanTheRow) {
    test::Harness h;
    h.Load(kSceneStart);
    h.Frames(3);
    Transform* row = h.engine().Find("LeagueProgress")->transform()->GetChild(0);
    // The count is asserted first because child 4 is used below.
    ASSERT_EQ(row->childCount(), 5);
    auto* own = h.engine().Find("LeagueProgress")->GetComponent<RectTransform>();
    // Positions are in world units, so their difference is divided by the row's scale before it is
    // compared with the rectangles' own widths.
    const float first = row->GetChild(0)->position().x;
    const float last = row->GetChild(4)->position().x;
    const auto* circle = row->GetChild(0)->gameObject()->GetComponent<RectTransform>();
    // Centre to centre the row spans its width less one circle.
    EXPECT_NEAR((last - first) / row->lossyScale().x, own->rect().w - circle->rect().w, 0.5f);
}

// Looks at direct children only and returns the first with that name, or null.
const GameObject* Child(const Transform* parent, const std::string& name) {
    for (int i = 0; i < parent->childCount(); ++i)
        if (parent->GetChild(i)->gameObject()->name() == name)
            return parent->GetChild(i)->gameObject();
    return nullptr;
}

std::vector<std::string> RowNames(GameObject* content) {
    std::vector<std::string> names;
    for (int i = 0; i < content->transform()->childCount(); ++i)
        names.push_back(content->transform()->GetChild(i)->gameObject()->name());
    return names;
}

TEST(StartTower, BossOnTopWithoutANumberBuiltOncePerLeague) {
    test::Harness h;
    Beat(0, 1);
    h.Load(kSceneStart);
    h.Frames(2);
    TowerUI* tower = FindObjectOfType<TowerUI>(true);
    ASSERT_NE(tower, nullptr);
    GameObject* content = tower->_content.Get();
    h.engine().Find("TowerBtn")->GetComponent<Button>()->Press();
    h.Frames(1);
    EXPECT_TRUE(tower->isOpen);
    const auto league = League(0);
    std::vector<std::string> expected;
    // The tower lists the league backwards, so the boss, last in the campaign order, comes first.
    for (int i = 4; i >= 0; --i)
        expected.push_back(league->persons[static_cast<size_t>(i)]->name);
    ASSERT_EQ(RowNames(content), expected);
    // Numbers count down from the top, with the boss's place left blank: the row under the boss
    // shows "2" and the league's first character, at the bottom, "5".
    const char* numbers[] = {"", "2", "3", "4", "5"};
    for (int i = 0; i < 5; ++i) {
        Text* number =
            content->transform()->GetChild(i)->gameObject()->GetComponentInChildren<Text>(true);
        EXPECT_EQ(number->text(), numbers[i]) << expected[static_cast<size_t>(i)];
        // The crown is looked up beside the number, under the same parent. It exists on every row
        // and is only switched on for the boss.
        const GameObject* crown = Child(number->transform()->parent(), "Crown");
        ASSERT_NE(crown, nullptr);
        EXPECT_EQ(crown->activeSelf(), i == 0) << "the boss's badge wears the crown";
    }

    tower->OnBtn();  // closes, keeping the rows
    h.Frames(1);
    EXPECT_FALSE(tower->isOpen);
    EXPECT_FALSE(tower->gameObject()->activeSelf());
    EXPECT_EQ(content->transform()->childCount(), 5);
    // Opening again for the same league must reuse the rows kept while the tower was closed.
    tower->OnBtn();
    h.Frames(1);
    EXPECT_TRUE(tower->isOpen);
    EXPECT_EQ(tower->builtRows(), 5) << "the same league's rows are built once";
    EXPECT_EQ(RowNames(content), expected);
}

TEST(StartPlay, TheRoundWaitsBehindPlayAndPlayLetsThatSceneIn) {
    test::Harness h;
    h.Load(kSceneStart);
    h.Seconds(0.5);
    // The pending load is kept in a variable so that the last check can ask about this very load
    // and not a later one.
    const auto waiting = LoadScene::Preloaded(kSceneRound);
    ASSERT_NE(waiting, nullptr) << "the round starts loading as soon as PLAY shows";
    EXPECT_FALSE(waiting->allowSceneActivation);
    // With activation held back, the load stops at 0.9 and the start scene stays current until
    // PLAY is pressed.
    EXPECT_FLOAT_EQ(waiting->progress, 0.9f);
    EXPECT_EQ(h.scene().buildIndex(), kSceneStart);
    ASSERT_TRUE(h.engine().Find("PlayBtn")->GetComponent<Button>()->Press());
    h.Seconds(1.0);
    EXPECT_EQ(h.scene().buildIndex(), kSceneRound);
    EXPECT_TRUE(waiting->isDone) << "the preloaded load is the one that came in";
}

// The duel card's league pills speak the language chosen while the screen is open, as the
// rest of the screen does.
TEST(StartDuelCard, TheLeaguePillsFollowALanguageChange) {
    test::Harness h;
    LocalizationManager::CreateService("en");
    h.Load(kSceneStart);
    h.Frames(2);
    // The pill is looked up again on each call, so the text is what the screen shows at that
    // moment.
    auto pill = [&](const char* side) {
        GameObject* o = h.engine().Find(std::string(side) + "League");
        Text* t = o ? o->GetComponentInChildren<Text>() : nullptr;
        return t ? std::string(t->text()) : std::string("<no pill>");
    };
    std::map<std::string, std::string> shown;
    for (const char* code : {"ru", "es", "en"}) {
        // The scene is not reloaded after the change: one frame has to be enough for the open
        // screen to follow it.
        ASSERT_TRUE(Localization::SetCurrent(code, false));
        h.Frames(1);
        // The league's name is read again under the new language, so the expected text changes
        // along with the pill.
        EXPECT_EQ(pill("Player"), StateGame::player()->league->name) << code;
        EXPECT_EQ(pill("Opponent"), StateGame::opponent()->league->name) << code;
        shown[code] = pill("Opponent");
    }
    // The checks in the loop would also pass if neither the names nor the pills ever changed, so
    // the texts seen are compared across languages too.
    EXPECT_NE(shown["ru"], shown["en"]);
    EXPECT_NE(shown["es"], shown["en"]);
}

TEST(StartReport, RecordsTheLastStartScreen) {
    test::Harness h;
    // Three beaten makes index 3 the next opponent and leaves two of the five, that one and the
    // boss.
    Beat(0, 3);
    h.Load(kSceneStart);
    h.Frames(1);
    const StartReport& r = StartReport::Last();
    EXPECT_TRUE(r.shown);
    EXPECT_EQ(r.opponent, League(0)->persons[3]->name);
    EXPECT_EQ(r.league, League(0)->name);
    EXPECT_EQ(r.left, 2);
}

}  // namespace
}  // namespace bw
