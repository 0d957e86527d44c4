// The shipped cast in assets/data: every league and character loads, has enough lines of the
// right shape, and the campaign gets harder league by league.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "characters/LeaguesData.h"
#include "platform/core/Paths.h"
#include "platform/core/Resources.h"

namespace bw {
namespace {

// Reads the real catalogue afresh for each test and judges it as data, without playing a match.
// The fixture points the asset root at the shipped folder, empties the resource cache and loads
// the catalogue into data_, which the tests then only read. The checks go from league sizes and
// ownership flags, through names, sprites and spoken lines, to art and rewards, and end with
// comparisons between neighbouring leagues and neighbouring opponents. Those comparisons depend on
// the order of the leagues and of the persons inside them, so reordering the data can fail them
// even when no value has changed.
std::vector<std::string> Lines(const std::optional<Replicas>& replicas) {
    std::vector<std::string> out;
    // An absent text gives an empty list, so the caller's minimum-lines check reports it instead
    // of the code reading an empty optional.
    if (!replicas) return out;
    std::istringstream text(replicas->text());
    // Blank lines are dropped so that they do not count towards a minimum: "a", an empty line and
    // "b" give two entries.
    for (std::string line; std::getline(text, line);)
        if (!line.empty()) out.push_back(line);
    return out;
}

// The smile placeholder must stand alone, or it would eat part of a word.
bool SmileStandsAlone(const std::string& line) {
    // Both neighbours of an 8 must be a space or the edge of the line. "nice 8" passes; "18 likes"
    // fails because a 1 stands on the left, and "8!" fails on the right.
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != '8') continue;
        // The edge test comes first in each condition, so line[i - 1] is not read at i = 0, where
        // the unsigned index would wrap round.
        const bool left = i == 0 || line[i - 1] == ' ';
        const bool right = i + 1 == line.size() || line[i + 1] == ' ';
        if (!left || !right) return false;
    }
    return true;
}

class Cast : public ::testing::Test {
  protected:
    void SetUp() override {
        Paths::SetAssetRoot(BW_ASSET_DIR);
        // The cache is emptied before the load, so a catalogue left by an earlier test, perhaps
        // under another asset root, is not handed out again.
        Resources::UnloadAll();
        data_ = Resources::Load<LeaguesData>("LeaguesData");
    }
    void TearDown() override { Resources::UnloadAll(); }

    std::vector<std::shared_ptr<LeagueSO>> AllLeagues() const {
        // Copies the list of pointers, so the three leagues added below do not end up in the
        // campaign list. The leagues themselves are still shared with data_.
        std::vector<std::shared_ptr<LeagueSO>> all = data_->leagues;
        all.push_back(data_->single);
        all.push_back(data_->tested);
        all.push_back(data_->_turorial);
        return all;
    }
    std::shared_ptr<LeaguesData> data_;
};

TEST_F(Cast, CatalogueHasTheCampaignRosterQuickMatchAndTutorial) {
    // An assertion, because the loop below dereferences GetLeague(0) to GetLeague(2).
    ASSERT_EQ(data_->leaguesCount(), 3);
    const std::vector<std::string> names = {"Neighbours", "Campus", "Stardom"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(data_->GetLeague(i)->name, names[size_t(i)]);
        EXPECT_EQ(data_->GetLeague(i)->personsCount(), 5) << names[size_t(i)];
        EXPECT_FALSE(data_->GetLeague(i)->completed);
    }
    EXPECT_EQ(data_->single->personsCount(), 4);
    EXPECT_GE(data_->tested->personsCount(), 2);
    EXPECT_GE(data_->_turorial->personsCount(), 2);
    EXPECT_LE(data_->_turorial->personsCount(), 3);
    for (const auto& p : data_->_turorial->persons) {
        // The list holds base-class pointers; the cast shows that the loader built the tutorial
        // kind, and the assertion below stops before a null one is used.
        auto* tutor = dynamic_cast<PersonSOTutorial*>(p.get());
        ASSERT_NE(tutor, nullptr) << p->name;
        EXPECT_FALSE(tutor->tutorialRuleName.empty()) << p->name;
    }
    for (const auto& p : data_->single->persons)
        EXPECT_TRUE(p->price.acquired) << p->name;
    for (const auto& league : data_->leagues)
        for (const auto& p : league->persons)
            EXPECT_FALSE(p->price.acquired) << p->name;
}

TEST_F(Cast, EveryCharacterIsDistinctAndSpeaksInShortLines) {
    std::map<std::string, const PersonSO*> byName;
    std::set<std::string> sprites;
    for (const auto& league : AllLeagues()) {
        for (const auto& p : league->persons) {
            ASSERT_NE(p, nullptr);
            // When the name is taken, emplace leaves the map alone and returns the existing entry,
            // so it->second is the asset first seen under that name.
            auto [it, fresh] = byName.emplace(p->name, p.get());
            // A character may stand in two leagues; two characters may not share a name.
            EXPECT_TRUE(fresh || it->second == p.get()) << "two characters named " << p->name;
            // A character met again in a second league is skipped; its sprites are already in the
            // set and would be reported as shared with itself.
            if (!fresh) continue;

            for (const std::string* s : {&p->avatar.torso, &p->avatar.headIdle, &p->avatar.headJoy,
                                         &p->avatar.headAnger}) {
                // Searching backwards from position 0 can match only at the start, so this is a
                // prefix test.
                EXPECT_EQ(s->rfind("portrait_", 0), 0u) << p->name << ": " << *s;
                EXPECT_TRUE(sprites.insert(*s).second) << "sprite shared: " << *s;
            }
            EXPECT_EQ(p->power.additionsStartLikes, 0) << p->name;
            EXPECT_GT(p->reward.win, 0) << p->name;
            EXPECT_GT(p->power.scoreTarget, p->power.startLikesForRound) << p->name;

            // Refers to the text inside the character rather than copying it; p outlives the loop
            // that uses it.
            struct Set {
                const char* which;
                const std::optional<Replicas>& lines;
                size_t minimum;
            };
            // Counts lines that contain a smile, not the smiles themselves, and adds up over all
            // four lists.
            int smiles = 0;
            for (const Set& set :
                 {Set{"good", p->allReplicas._good, 10}, Set{"bad", p->allReplicas._bad, 10},
                  Set{"good about", p->allReplicasForPerson._good, 6},
                  Set{"bad about", p->allReplicasForPerson._bad, 6}}) {
                const auto lines = Lines(set.lines);
                EXPECT_GE(lines.size(), set.minimum) << p->name << " " << set.which;
                // Repeats collapse in the set: ten lines with one said twice give 9 against 10.
                // The set is rebuilt for each list, so a line may recur in another list.
                std::set<std::string> unique(lines.begin(), lines.end());
                EXPECT_EQ(unique.size(), lines.size())
                    << p->name << " repeats a " << set.which << " line";
                for (const auto& line : lines) {
                    // The length is in bytes, so in UTF-8 an accented letter takes up more than
                    // one of the 45.
                    EXPECT_LE(line.size(), 45u) << p->name << ": " << line;
                    EXPECT_TRUE(SmileStandsAlone(line)) << p->name << ": " << line;
                    EXPECT_EQ(line.find_first_of("<>{}"), std::string::npos)
                        << p->name << ": " << line;
                    if (line.find('8') != std::string::npos) ++smiles;
                }
            }
            EXPECT_GE(smiles, 4) << p->name << " has too few smiles";
        }
    }
    // Three campaign leagues of five, four roster characters and at least two tutors. The
    // quick-match league is not counted, as its characters may also stand elsewhere.
    EXPECT_GE(byName.size(), 15u + 4u + 2u);
}

TEST_F(Cast, LeaguesCarryTheirLookAndRewards) {
    for (const auto& league : AllLeagues()) {
        EXPECT_FALSE(league->background.empty()) << league->name;
        EXPECT_FALSE(league->deathBottomTemplate.empty()) << league->name;
        EXPECT_FALSE(league->logo.empty()) << league->name;
        EXPECT_FALSE(league->descriptionBack.empty()) << league->name;
        ASSERT_NE(league->stickers, nullptr) << league->name;
        EXPECT_FALSE(league->stickers->_goodStickers.empty()) << league->name;
        EXPECT_FALSE(league->stickers->_badStickers.empty()) << league->name;
    }
    // Keys follow campaign order and build the asset names: position 1 expects "bg_campus" and
    // "bottom_campus". The last bad sticker must be number 03, so appending another one means
    // changing this test.
    const std::vector<std::string> keys = {"neighbours", "campus", "stardom"};
    for (size_t i = 0; i < keys.size(); ++i) {
        const auto& league = data_->leagues[i];
        EXPECT_EQ(league->background, "bg_" + keys[i]);
        EXPECT_EQ(league->deathBottomTemplate, "bottom_" + keys[i]);
        EXPECT_EQ(league->stickers->_goodStickers.front(), "sticker_" + keys[i] + "_good_00");
        EXPECT_EQ(league->stickers->_badStickers.back(), "sticker_" + keys[i] + "_bad_03");
        EXPECT_TRUE(league->rouletItems.HasRewards()) << league->name;
        EXPECT_TRUE(league->speedUpData.IsInitialize()) << league->name;
    }
    EXPECT_EQ(data_->_turorial->background, "bg_training");
}

// Dividing a double keeps the fraction, so 10 and 15 average 12.5. An empty league would give 0/0,
// which is not a number and fails each greater-than check.
double Mean(const LeagueSO& league, int (*field)(const PersonSO&)) {
    double sum = 0;
    for (const auto& p : league.persons)
        sum += field(*p);
    return sum / league.personsCount();
}

TEST_F(Cast, DifficultyRisesLeagueByLeague) {
    using Field = int (*)(const PersonSO&);
    // The lambdas capture nothing, which lets them convert to plain function pointers. "stream"
    // adds likes and dislikes per minute, so one may fall if the other rises by more.
    const std::vector<std::pair<const char*, Field>> fields = {
        {"scoreTarget", [](const PersonSO& p) { return p.power.scoreTarget; }},
        {"startLikesForRound", [](const PersonSO& p) { return p.power.startLikesForRound; }},
        {"stream",
         [](const PersonSO& p) {
             return p.power.additionsLikesInMinute + p.power.additionsDislikesInMinute;
         }},
        {"reward", [](const PersonSO& p) { return p.reward.win; }},
        {"price", [](const PersonSO& p) { return p.price.buyPersonCoins; }},
    };
    for (const auto& [what, field] : fields)
        for (int i = 1; i < data_->leaguesCount(); ++i)
            EXPECT_GT(Mean(*data_->leagues[size_t(i)], field),
                      Mean(*data_->leagues[size_t(i - 1)], field))
                << what << " of " << data_->leagues[size_t(i)]->name;

    // Carries the last boss's target into the next league; zero means the very first opponent
    // needs only a positive target.
    int previousMax = 0;
    for (const auto& league : data_->leagues) {
        // Within a league each opponent is harder than the last; the boss is the hardest.
        for (int j = 1; j < league->personsCount(); ++j) {
            const auto& a = league->persons[size_t(j - 1)];
            const auto& b = league->persons[size_t(j)];
            EXPECT_GT(b->power.scoreTarget, a->power.scoreTarget) << b->name;
            // Starting likes may stay level between neighbours, while the target and the reward
            // must strictly rise.
            EXPECT_GE(b->power.startLikesForRound, a->power.startLikesForRound) << b->name;
            EXPECT_GT(b->reward.win, a->reward.win) << b->name;
        }
        // And the first opponent of a league is harder than the boss before it.
        EXPECT_GT(league->persons.front()->power.scoreTarget, previousMax) << league->name;
        previousMax = league->GetBoss()->power.scoreTarget;
    }

    for (int i = 1; i < data_->leaguesCount(); ++i) {
        const LeagueSO& a = *data_->leagues[size_t(i - 1)];
        const LeagueSO& b = *data_->leagues[size_t(i)];
        EXPECT_GT(b.speedIncreaseData.maxSpeed, a.speedIncreaseData.maxSpeed) << b.name;
        // Compares the increase per unit of period: 6 over 2 gives 3 and beats 8 over 4, which
        // gives 2, although 8 is the larger step.
        EXPECT_GT(b.speedIncreaseData.increase / b.speedIncreaseData.period,
                  a.speedIncreaseData.increase / a.speedIncreaseData.period)
            << b.name;
        EXPECT_GT(b.speedUpData.speedAdditional, a.speedUpData.speedAdditional) << b.name;
        // The one value here that must fall from league to league.
        EXPECT_LT(b.speedUpData.waitSecond, a.speedUpData.waitSecond) << b.name;
        // Compares totals, so a single reward may be smaller than in the league before. The
        // starting 0 makes the sum an int.
        EXPECT_GT(std::accumulate(b.rouletItems._rewards.begin(), b.rouletItems._rewards.end(), 0),
                  std::accumulate(a.rouletItems._rewards.begin(), a.rouletItems._rewards.end(), 0))
            << b.name;
    }
}

}  // namespace
}  // namespace bw
