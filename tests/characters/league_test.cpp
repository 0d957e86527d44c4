// Character, league and catalogue queries on catalogues built in memory.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "characters/LeaguesData.h"
#include "characters/Person.h"
#include "platform/core/Random.h"

namespace bw {
namespace {

using PersonPtr = std::shared_ptr<PersonSO>;
using LeaguePtr = std::shared_ptr<LeagueSO>;

// Builds small leagues by hand and checks what the queries on characters, leagues and the
// catalogue answer, including for empty, missing and out-of-range input. A short pattern string
// describes a league's defeats, and tables of cases pair such patterns or indices with the
// expected result. Two operations also change the data they work on: drawing a random person
// rewrites that person's score, and looking for the next opponent can mark leagues completed.
// Tests of these therefore set the score again or build new leagues for each round. Tests with
// random draws seed the generator first, so that they repeat exactly.
PersonPtr MakePerson(const std::string& name, bool defeated = false) {
    auto p = std::make_shared<PersonSO>();
    p->name = name;
    p->defeated = defeated;
    return p;
}

// "x" marks a defeated character, "." an undefeated one; names are <league><position>.
LeaguePtr MakeLeague(const std::string& name, const std::string& pattern, bool completed = false) {
    auto league = std::make_shared<LeagueSO>();
    league->name = name;
    league->completed = completed;
    // With the name "L", the pattern "x.." gives L0 defeated, then L1 and L2 undefeated. Any
    // character other than x counts as undefeated.
    for (size_t i = 0; i < pattern.size(); ++i) {
        league->persons.push_back(MakePerson(name + std::to_string(i), pattern[i] == 'x'));
        // The index must match the position, because the boss check on Person goes by the index
        // and not by where the character stands.
        league->persons.back()->index = static_cast<int>(i);
    }
    return league;
}

TEST(PersonSO, AddScoreCountsAndRaisesTheMatchingFlag) {
    struct Case {
        Score before;
        ESent sent;
        Score after;
        bool like, dislike;
    };
    // A score is written as likes, dislikes and their difference: from (5, 2, 3) a good message
    // gives (6, 2, 4) and a bad one (5, 3, 2). The last row sends a value that is neither, which
    // must change nothing and raise no flag.
    const std::vector<Case> cases = {
        {Score(0, 0, 0), ESent::Good, Score(1, 0, 1), true, false},
        {Score(5, 2, 3), ESent::Good, Score(6, 2, 4), true, false},
        {Score(5, 2, 3), ESent::Bad, Score(5, 3, 2), false, true},
        // No net score left: nothing changes, the portrait still reacts.
        {Score(4, 4, 0), ESent::Bad, Score(4, 4, 0), false, true},
        {Score(3, 1, 2), static_cast<ESent>(7), Score(3, 1, 2), false, false},
    };
    for (const Case& c : cases) {
        // A new character for each case, so a flag raised by one row cannot satisfy the next.
        PersonSO p;
        p.score = c.before;
        p.AddScore(c.sent);
        EXPECT_EQ(p.score, c.after) << "like " << c.before.like << " sent " << int(c.sent);
        EXPECT_EQ(p.playLike, c.like);
        EXPECT_EQ(p.playDislike, c.dislike);
    }
}

TEST(LeagueSO, LookupsByIndexAndName) {
    LeaguePtr league = MakeLeague("A", "...");
    league->persons[2]->name = "A1";  // a duplicate name: the first one answers
    // -1 and 3 lie just outside a league of three and must answer null rather than read past the
    // list.
    const std::vector<std::pair<int, PersonPtr>> byIndex = {
        {-1, nullptr}, {0, league->persons[0]}, {2, league->persons[2]}, {3, nullptr}};
    for (const auto& [index, expected] : byIndex)
        EXPECT_EQ(league->GetPerson(index), expected) << index;

    EXPECT_EQ(league->GetPerson(std::string("A1")), league->persons[1]);
    EXPECT_EQ(league->GetPerson(std::string("a1")), nullptr);  // case matters
    EXPECT_EQ(league->GetPerson(std::string("")), nullptr);
    EXPECT_EQ(league->GetLastPerson(), league->persons[2]);
    // The boss is simply whoever stands last, so appending a character to a league changes its
    // boss.
    EXPECT_EQ(league->GetBoss(), league->persons[2]);

    // A league without persons answers null or zero to each of these queries; the last-person
    // lookup in particular has no element to return.
    LeagueSO empty;
    EXPECT_EQ(empty.GetLastPerson(), nullptr);
    EXPECT_EQ(empty.GetRandomPerson(), nullptr);
    EXPECT_EQ(empty.GetOpponent(), nullptr);
    EXPECT_EQ(empty.GetNotDefeatedCount(), 0);
}

TEST(LeagueSO, NotDefeatedCountStartsAtTheFirstUndefeated) {
    // The count runs from the first undefeated character to the end and includes defeated ones on
    // the way. "x.x" starts at position 1 and gives 3 - 1 = 2, although one character is left to
    // beat; ".x." gives 3. With nobody undefeated it is 0.
    const std::map<std::string, int> cases = {
        {"", 0},    {"...", 3}, {"x..", 2},  {"xx.", 1}, {"xxx", 0},
        {"x.x", 2}, {".x.", 3}, {"xx.x", 2}, {"..x", 3},
    };
    for (const auto& [pattern, expected] : cases)
        EXPECT_EQ(MakeLeague("L", pattern)->GetNotDefeatedCount(), expected) << pattern;
}

TEST(LeagueSO, OpponentIsTheFirstUndefeatedAndResetClearsDefeats) {
    // The number is the expected opponent's position; -1 stands for no opponent, and the check
    // below turns it into null before it could be used as an index.
    const std::map<std::string, int> cases = {
        {"...", 0}, {"x..", 1}, {"x.x", 1}, {"xx.", 2}, {"xxx", -1}};
    for (const auto& [pattern, expected] : cases) {
        LeaguePtr league = MakeLeague("L", pattern);
        EXPECT_EQ(league->GetOpponent(), expected < 0 ? nullptr : league->persons[size_t(expected)])
            << pattern;
        league->ResetLeague();
        // After a reset the first undefeated character is at position 0, so the count covers the
        // whole league.
        EXPECT_EQ(league->GetNotDefeatedCount(), league->personsCount()) << pattern;
    }
}

TEST(LeagueSO, RandomPersonExcludesByNameNotByAsset) {
    Random::Seed(7);
    LeaguePtr league = MakeLeague("L", "...");
    // A different asset that only shares the name of L1, and the asset L0 itself.
    const std::vector<PersonPtr> exclude = {MakePerson("L1"), league->persons[0], nullptr};
    // Repeated so that a candidate wrongly left in would almost surely be drawn at least once.
    for (int i = 0; i < 60; ++i) {
        // Back to zero before each draw; otherwise the score from the previous round could pass
        // the range checks below.
        league->persons[2]->score = Score(0, 0, 0);
        PersonPtr drawn = league->GetRandomPerson(exclude);
        ASSERT_EQ(drawn, league->persons[2]);
        // Drawing hands out a fresh random score.
        EXPECT_GE(drawn->score.like, 50);
        EXPECT_LT(drawn->score.like, 100);
        EXPECT_GE(drawn->score.dislike, 0);
        EXPECT_LT(drawn->score.dislike, 50);
        // Likes run from 50 to 99 and dislikes from 0 to 49, so the difference of a drawn score
        // lies between 1 and 99.
        EXPECT_EQ(drawn->score.diffScore, drawn->score.like - drawn->score.dislike);
    }
    // With all names excluded the draw gives null instead of trying again without end.
    EXPECT_EQ(league->GetRandomPerson({MakePerson("L0"), MakePerson("L1"), MakePerson("L2")}),
              nullptr);
}

TEST(LeagueSO, RandomPersonDrawsEveryCandidate) {
    Random::Seed(11);
    LeaguePtr league = MakeLeague("L", "....");
    std::set<std::string> seenAll, seenExcluding;
    // With even draws, the chance that one of four characters stays unseen in 200 tries is about
    // (3/4) to the power 200, practically nil.
    for (int i = 0; i < 200; ++i) {
        seenAll.insert(league->GetRandomPerson()->name);
        seenExcluding.insert(league->GetRandomPerson({league->persons[3]})->name);
    }
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ(seenAll, (std::set<std::string>{"L0", "L1", "L2", "L3"}));
    EXPECT_EQ(seenExcluding, (std::set<std::string>{"L0", "L1", "L2"}));
}

TEST(Person, IsBossJudgesByIndexAgainstTheRecordsLeague) {
    LeaguePtr three = MakeLeague("A", "...");
    LeaguePtr five = MakeLeague("B", ".....");
    struct Case {
        int index;
        LeaguePtr league;
        bool boss;
    };
    // The boss has the index one below the league's size: 2 in a league of three, 4 in a league of
    // five. Index 2 is therefore a boss in one and not in the other, and without a league nobody
    // is.
    const std::vector<Case> cases = {
        {2, three, true},  {1, three, false},
        {0, three, false}, {2, five, false},  // the same character taken from a longer league
        {4, five, true},   {2, nullptr, false},
    };
    for (const Case& c : cases) {
        auto p = MakePerson("P");
        p->index = c.index;
        EXPECT_EQ(Person(p, c.league).IsBoss(), c.boss) << c.index;
    }
    EXPECT_FALSE(Person().IsBoss());
}

LeaguesData MakeCatalogue() {
    LeaguesData data;
    data.single = MakeLeague("Crew", "..");
    data.tested = MakeLeague("Tested", "..");
    data._turorial = MakeLeague("Lessons", "..");
    // The leagues differ in size (3, 2 and 4), so a person index that is valid in one can be out
    // of range in another.
    data.leagues = {MakeLeague("A", "..."), MakeLeague("B", ".."), MakeLeague("C", "....")};
    return data;
}

TEST(LeaguesData, GetLeagueAnswersTheRosterFirst) {
    LeaguesData data = MakeCatalogue();
    data.leagues[1]->name = "Crew";  // a campaign league that shares the roster's name
    // The roster is asked before the campaign list, so the campaign league renamed above cannot
    // hide it.
    EXPECT_EQ(data.GetLeague(std::string("Crew")), data.single);
    EXPECT_EQ(data.GetLeague(std::string("A")), data.leagues[0]);
    EXPECT_EQ(data.GetLeague(std::string("Tested")), nullptr);  // not part of the lookup
    EXPECT_EQ(data.GetLeague(std::string("Nope")), nullptr);

    const std::vector<std::pair<int, LeaguePtr>> byIndex = {
        {-1, nullptr}, {0, data.leagues[0]}, {2, data.leagues[2]}, {3, nullptr}};
    for (const auto& [index, expected] : byIndex)
        EXPECT_EQ(data.GetLeague(index), expected) << index;
    EXPECT_EQ(data.GetLastLeague(), data.leagues[2]);
}

TEST(LeaguesData, GetPersonNeedsBothIndicesInRange) {
    LeaguesData data = MakeCatalogue();
    struct Case {
        int league, person;
        PersonPtr expected;
    };
    // Position 2 is missing from the second league, which has two persons, while position 3 exists
    // in the third, which has four. The range check must use the size of the league asked for.
    const std::vector<Case> cases = {
        {0, 0, data.leagues[0]->persons[0]},
        {2, 3, data.leagues[2]->persons[3]},
        {1, 2, nullptr},
        {3, 0, nullptr},
        {-1, 0, nullptr},
        {0, -1, nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(data.GetPerson(c.league, c.person), c.expected) << c.league << "," << c.person;
}

TEST(LeaguesData, RandomLeagueDrawsEveryCampaignLeague) {
    Random::Seed(3);
    LeaguesData data = MakeCatalogue();
    // Holds addresses, so leagues are told apart by identity. The catalogue keeps them alive while
    // the set is in use.
    std::set<LeagueSO*> seen;
    for (int i = 0; i < 100; ++i)
        seen.insert(data.GetRandomLeague().get());
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen.count(data.single.get()), 0u);
    // With no campaign leagues there is nothing to draw from, and the answer is null.
    EXPECT_EQ(LeaguesData{}.GetRandomLeague(), nullptr);
}

// The campaign walk over states of progress.
TEST(LeaguesData, CampaignWalk) {
    struct LeagueState {
        std::string pattern;
        bool completed;
    };
    struct Case {
        const char* what;
        std::vector<LeagueState> leagues;
        // No value means the walk must find nobody.
        std::optional<std::pair<int, int>> opponent;  // league, position
        // The expected flags after the walk, because looking for the next opponent also marks
        // beaten leagues as completed.
        std::vector<bool> completedAfter;
    };
    // In "two beaten, not completed" the walk finds nobody in the first league, marks it, does the
    // same with the second, and stops at position 0 of the third: {2, 0} with flags true, true,
    // false. In "completed league skipped" the first league still has two undefeated characters,
    // but its flag alone makes the walk pass over it.
    const std::vector<Case> cases = {
        {"fresh", {{"...", false}, {"..", false}}, {{0, 0}}, {false, false}},
        {"mid-league", {{"x..", false}, {"..", false}}, {{0, 1}}, {false, false}},
        {"boss next", {{"xx.", false}, {"..", false}}, {{0, 2}}, {false, false}},
        {"beaten out of order", {{".x.", false}, {"..", false}}, {{0, 0}}, {false, false}},
        {"league beaten, not completed", {{"xxx", false}, {"..", false}}, {{1, 0}}, {true, false}},
        {"two beaten, not completed",
         {{"xxx", false}, {"xx", false}, {".", false}},
         {{2, 0}},
         {true, true, false}},
        {"completed league skipped", {{"x..", true}, {"x.", false}}, {{1, 1}}, {true, false}},
        {"everything completed", {{"xxx", true}, {"xx", true}}, std::nullopt, {true, true}},
        {"everything beaten",
         {{"xxx", false}, {"xx", true}, {"x", false}},
         std::nullopt,
         {true, true, true}},
    };
    for (const Case& c : cases) {
        // Built anew for each case, since the walk writes to the leagues.
        LeaguesData data;
        for (size_t i = 0; i < c.leagues.size(); ++i)
            data.leagues.push_back(MakeLeague(std::string(1, char('A' + i)), c.leagues[i].pattern,
                                              c.leagues[i].completed));
        std::optional<Person> next = data.NextOpponent();
        // Stops the test on a mismatch, so that c.opponent is certain to hold a value when next
        // does.
        ASSERT_EQ(next.has_value(), c.opponent.has_value()) << c.what;
        if (next) {
            EXPECT_EQ(next->league, data.leagues[size_t(c.opponent->first)]) << c.what;
            EXPECT_EQ(next->personData,
                      data.leagues[size_t(c.opponent->first)]->persons[size_t(c.opponent->second)])
                << c.what;
        }
        for (size_t i = 0; i < c.completedAfter.size(); ++i)
            EXPECT_EQ(data.leagues[i]->completed, c.completedAfter[i]) << c.what << " league " << i;
    }
}

TEST(LeaguesData, ResetWipesCampaignAndOwnsTheRoster) {
    LeaguesData data = MakeCatalogue();
    // Moves each field away from the value a reset gives, so a field the reset forgets shows up
    // below.
    auto dirty = [](const LeaguePtr& league) {
        league->completed = true;
        for (const auto& p : league->persons) {
            p->defeated = true;
            p->price.acquired = true;
            p->price.CurViewedAdvertising = 2;
            p->power.additionsStartLikes = 15;
        }
    };
    for (const auto& l : data.leagues)
        dirty(l);
    dirty(data._turorial);
    dirty(data.single);
    // The roster must be owned after a reset. Taking one character away shows that the reset
    // grants ownership rather than leaving it as it was.
    data.single->persons[0]->price.acquired = false;

    data.Reset();

    for (const auto& league : data.leagues) {
        EXPECT_FALSE(league->completed) << league->name;
        for (const auto& p : league->persons) {
            EXPECT_FALSE(p->defeated) << p->name;
            EXPECT_FALSE(p->price.acquired) << p->name;
            EXPECT_EQ(p->price.CurViewedAdvertising, 0) << p->name;
            EXPECT_EQ(p->power.additionsStartLikes, 0) << p->name;
        }
    }
    for (const auto& p : data.single->persons) {
        // Campaign characters lose their ownership in the same reset that gives the roster's back.
        // Added starting likes go to zero in both.
        EXPECT_TRUE(p->price.acquired) << p->name;
        EXPECT_EQ(p->power.additionsStartLikes, 0) << p->name;
        // The roster's defeats and advert counters are left alone.
        EXPECT_TRUE(p->defeated) << p->name;
        EXPECT_EQ(p->price.CurViewedAdvertising, 2) << p->name;
    }
    for (const auto& p : data._turorial->persons) {
        EXPECT_FALSE(p->defeated) << p->name;
        EXPECT_TRUE(p->price.acquired) << p->name;  // only the defeat is the tutorial's progress
    }
}

}  // namespace
}  // namespace bw
