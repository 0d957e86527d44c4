// The achievement kits: reports grow progress, checks turn it into done stages, claims are
// made once and in order, and everything is kept in the preference store across restarts.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "achievements/Achievements.h"
#include "characters/ResetProgress.h"
#include "platform/core/Paths.h"
#include "platform/core/Resources.h"
#include "platform/storage/Prefs.h"
#include "support/AllocationCounter.h"
#include "support/Harness.h"
#include "support/TestFiles.h"

namespace bw {
namespace {

// Counting kit 11 (Win: 1, 10, 100), counting kit 12 (Money: 100), counting-by-asset kit 21
// and collecting kit 22 in the Persons group. Juno is listed by both collecting rules.
constexpr const char* kKits = R"({
  "singleKits": [
    {"id": 11, "kind": "Number", "type": "Win", "name": "Winner", "icon": "coin",
     "description": {"before": "Win a duel", "after": "duels won"},
     "rules": [{"target": 1, "reward": 10}, {"target": 10, "reward": 20},
               {"target": 100, "reward": 30}]},
    {"id": 12, "kind": "Number", "type": "Money", "name": "Treasurer", "icon": "coin",
     "description": {"before": "Earn coins", "after": "coins"},
     "rules": [{"target": 100, "reward": 5}]}
  ],
  "kitsGroups": [{"group": "Persons", "kits": [
    {"id": 21, "kind": "NumberByAsset", "type": "BuyPersons", "name": "Fan", "icon": "coin",
     "checkAsset": "characters/crew/Milo",
     "description": {"before": "Unlock Milo", "after": ""},
     "rules": [{"target": 1, "reward": 7}]},
    {"id": 22, "kind": "Assets", "type": "BuyPersons", "name": "Collector", "icon": "coin",
     "description": "Unlock them all",
     "rules": [{"targets": ["characters/crew/Juno", "characters/crew/Rosa"], "reward": 40},
               {"targets": ["characters/crew/Juno"], "reward": 50}]}
  ]}]
})";

// The text goes through the same reader as the authored asset, so a fault in it surfaces as an
// AssetError inside the test that passed it. Each call builds a fresh object, which lets Restart
// load kits that carry nothing over from the previous ones.
std::shared_ptr<AchievementsData> ReadKits(const std::string& text = kKits) {
    auto data = std::make_shared<AchievementsData>();
    Resources::ReadFromText(*data, text, "AchievementsData");
    return data;
}

// Tests address kits by list position, not by id: 0 is kit 11, 1 is kit 12, 2 is kit 21 and 3 is
// kit 22. In the masks, bit n stands for stage n, counted from 0, so 0b10 means that only the
// second stage is set.
class Kits : public ::testing::Test {
  protected:
    void SetUp() override {
        // The kits and the disable flag are static and outlive a single test. Both are put back
        // here before loading, because one test leaves reports switched on only through its own
        // later steps, and a failure there could otherwise silence the next test.
        Achievements::Unload();
        Achievements::IsDisable = false;
        Achievements::UseData(ReadKits());
    }
    void TearDown() override {
        // The kits are dropped while the harness still exists; the harness is ended only after
        // that.
        Achievements::Unload();
        harness_.reset();
    }
    // A new process: the store is read from its file again and the kits are loaded anew.
    void Restart(const std::string& text = kKits) {
        // The store has to be read again before the kits are loaded, because loading is when the
        // kits take up their saved progress and masks. In the other order they would start from
        // the values still held in memory, and the restart tests would not prove that anything
        // reached the file.
        Prefs::Reload();
        Achievements::Unload();
        Achievements::UseData(ReadKits(text));
    }
    // Looks the kit up in the current data at each call, so it finds the new object after a
    // Restart. A reference kept from before the Restart belongs to the old data. The data must be
    // loaded: with no kits, data() is null and this would dereference it.
    AAchievementKit& Kit(int index) { return *Achievements::data()->kits()[index]; }
    AchievementArg Asset(const char* name) { return AchievementArg::Asset(name); }

    // Being optional, the harness can be built together with the fixture, before SetUp runs, and
    // still be ended by hand in TearDown instead of waiting for the fixture's destructor.
    std::optional<test::Harness> harness_{std::in_place};
};

// Every index passed to Kit() depends on this order, so a change here shifts the meaning of the
// other tests as well.
TEST_F(Kits, ListOrderIsSingleKitsThenGroupKits) {
    std::vector<int> ids;
    for (AAchievementKit* kit : Achievements::data()->kits())
        ids.push_back(kit->id());
    EXPECT_EQ(ids, (std::vector<int>{11, 12, 21, 22}));
}

// One row: the reports to make in order, then the progress and the done mask expected from them.
struct GrowCase {
    const char* what;
    std::vector<std::optional<int>> grows;  // nullopt: a report without an amount
    int progress;
    int doneMask;  // after one check
};

// The last row adds 4, then 1 for the report without an amount, then 5, which makes 10. That meets
// the targets 1 and 10, yet the mask is only 0b1, because one check completes one stage.
TEST_F(Kits, CountingKitGrowsByOneOrByTheAmount) {
    const GrowCase cases[] = {
        {"nothing reported", {}, 0, 0},
        {"one report without amount", {std::nullopt}, 1, 0b1},
        {"zero changes nothing", {0}, 0, 0},
        {"seven adds seven", {7}, 7, 0b1},
        {"amounts and steps add up", {4, std::nullopt, 5}, 10, 0b1},
    };
    for (const GrowCase& c : cases) {
        // Rows share one kit, so each must start from zero. Without the reset the row for zero
        // would still see the 1 left by the row before it.
        Kit(0).Reset();
        for (const auto& g : c.grows) {
            if (g)
                Achievements::Grow(EAchievement::Win, &*g);
            else
                Achievements::Grow(EAchievement::Win, nullptr);
        }
        EXPECT_EQ(Kit(0).progress(), c.progress) << c.what;
        // The progress is stored under the bare kit id, and the done mask under the id with a
        // suffix. The store is compared right after the reports, so a Grow has to write its result
        // at once and not wait for a check.
        EXPECT_EQ(Prefs::GetInt("11"), c.progress) << c.what;
        Achievements::CheckAll();
        EXPECT_EQ(Kit(0).isDoneMask(), c.doneMask) << c.what;
        EXPECT_EQ(Prefs::GetInt("11_IS_DONE"), c.doneMask) << c.what;
    }
}

// The amount of 150 passes all three targets (1, 10 and 100) in one report, so any stage still
// open afterwards is held back by the one-stage-per-check rule and not by missing progress.
TEST_F(Kits, OneStageBecomesDonePerCheckAndClaimsGoInOrder) {
    const int amount = 150;
    Achievements::Grow(EAchievement::Win, &amount);
    EXPECT_EQ(Kit(0).isDoneMask(), 0) << "reports alone complete nothing";
    // IsUnlock is more than a query: it runs a check itself. The mask is 0 before this call and
    // 0b1 after it, with no CheckAll in between.
    EXPECT_TRUE(Achievements::IsUnlock());
    EXPECT_EQ(Kit(0).isDoneMask(), 0b1) << "a check completes one stage";

    std::vector<int> claimed;
    // GetCurrentNotReceivedRule gives the lowest unclaimed stage and null once all are claimed,
    // which ends the loop. The rounds go: claim stage 0, check completes stage 1, claim it, check
    // completes stage 2, claim it.
    while (Rule* rule = Kit(0).GetCurrentNotReceivedRule()) {
        // This must be a fatal assertion. A claim on a stage that is not done is refused, so the
        // same rule would come back each time and the loop would never end.
        ASSERT_TRUE(rule->isDone()) << "stage " << rule->index;
        claimed.push_back(rule->reward());
        Kit(0).SaveIsRewardReceived(rule->index);
        // Completes the next stage before the loop asks for it. Without this check stage 1 would
        // still be open in the second round and the assertion above would stop the test.
        Kit(0).Check();
    }
    EXPECT_EQ(claimed, (std::vector<int>{10, 20, 30}));
    EXPECT_EQ(Prefs::GetInt("11_IS_DONE"), 0b111);
    EXPECT_EQ(Prefs::GetInt("11_IS_REWARD_RECEIVED"), 0b111);
    EXPECT_EQ(Kit(0).GetDescription(), "Win a duel 100 duels won") << "the last stage's text";
}

// Kit 11 starts at its first stage, whose target is 1, so only the opening words appear. From 2
// up, the number and the closing words are added, joined by spaces.
TEST_F(Kits, ADescriptionShowsTheNumberOnlyFromTwo) {
    EXPECT_EQ(Kit(0).GetDescription(), "Win a duel");
    const Description d{"Win", "duels"};
    EXPECT_EQ(d.GetDescription(1), "Win");
    EXPECT_EQ(d.GetDescription(10), "Win 10 duels");
}

// One report brings the progress to 1, which completes stage 0 only. The claim on stage 1 must
// leave the mask untouched, otherwise its reward would be lost by the time the stage is really
// reached.
TEST_F(Kits, AClaimIsMadeOnceAlsoAfterARestart) {
    Achievements::Grow(EAchievement::Win, nullptr);
    Achievements::CheckAll();
    Kit(0).SaveIsRewardReceived(0);
    Kit(0).SaveIsRewardReceived(1);  // not done yet: refused
    EXPECT_EQ(Kit(0).isRewardReceivedMask(), 0b1);

    Restart();
    EXPECT_TRUE(Kit(0).GetRule(0)->isRewardReceived());
    // Stage 0 stays claimed after the reload, so the current rule is stage 1. Its target is 10 and
    // the progress is 1, which is why the check inside IsUnlock finds nothing to offer.
    EXPECT_EQ(Kit(0).GetCurrentNotReceivedRule()->index, 1);
    EXPECT_FALSE(Achievements::IsUnlock()) << "nothing is waiting to be claimed";
    EXPECT_EQ(Kit(0).progress(), 1);
}

// A collecting kit keeps one mask per rule, under the kit id and the rule index, with one bit per
// target in listed order. In rule 0 Juno is bit 0 and Rosa is bit 1; in rule 1 Juno is bit 0.
TEST_F(Kits, CollectingRulesTickRepeatedTargetsAndIgnoreUnknownOnes) {
    AAchievementKit& collector = Kit(3);
    Achievements::Grow(EAchievementsGroup::Persons, Asset("characters/crew/Tobi"));
    Achievements::Grow(EAchievementsGroup::Persons, AchievementArg::Number(3));
    Achievements::Grow(EAchievementsGroup::Fatality, Asset("characters/crew/Juno"));
    EXPECT_EQ(Prefs::GetInt("22_0"), 0) << "unknown asset, a number, another group";

    Achievements::Grow(EAchievementsGroup::Persons, Asset("characters/crew/Juno"));
    EXPECT_EQ(Prefs::GetInt("22_0"), 0b1);
    EXPECT_EQ(Prefs::GetInt("22_1"), 0b1) << "one report ticks the asset in both rules";
    // Two bits are now set, one in each rule, but the progress is 1: it is not a sum over the
    // rules.
    EXPECT_EQ(collector.progress(), 1);
    // Collecting stages need not finish in order. Rule 1 wants only Juno and is done, while rule 0
    // still lacks Rosa, so the mask is 0b10 with the lower bit clear.
    Achievements::CheckAll();
    EXPECT_EQ(collector.isDoneMask(), 0b10) << "only the rule with all its targets is done";

    // The second report of Rosa must change nothing: setting bit 1 again leaves 0b11, whereas
    // adding its value twice would spoil the mask.
    Achievements::Grow(EAchievementsGroup::Persons, Asset("characters/crew/Rosa"));
    Achievements::Grow(EAchievementsGroup::Persons, Asset("characters/crew/Rosa"));
    EXPECT_EQ(Prefs::GetInt("22_0"), 0b11);
    Achievements::CheckAll();
    EXPECT_EQ(Prefs::GetInt("22_IS_DONE"), 0b11);
    EXPECT_EQ(collector.GetDescription(), "Unlock them all");
}

// Kit 21 shares its group with the collecting kit, so it sees the reports about Juno as well and
// has to filter by its checkAsset. A report with an empty argument names no asset and counts for
// nothing, unlike in a counting kit, where a report without an amount adds one.
TEST_F(Kits, TheCountingByAssetKitCountsItsOwnAssetOnly) {
    Achievements::Grow(EAchievementsGroup::Persons, Asset("characters/crew/Juno"));
    Achievements::Grow(EAchievementsGroup::Persons, AchievementArg{});
    EXPECT_EQ(Kit(2).progress(), 0);
    Achievements::Grow(EAchievementsGroup::Persons, Asset("characters/crew/Milo"));
    EXPECT_EQ(Kit(2).progress(), 1);
    EXPECT_EQ(Prefs::GetInt("21"), 1);
}

// A character's data asset knows itself by its own name ("Juno"), the kits list resource names.
TEST_F(Kits, ACharacterReportedByItsOwnNameIsItsResource) {
    // A name matches either as the full resource path or as exactly its last part. "Juno"
    // therefore ticks a target, while "crew/Juno" and the shortened "Jun" do not.
    const struct {
        const char* reported;
        int collected;  // bits of the collecting kit's first rule
        int fan;        // the counting-by-asset kit (Milo)
    } cases[] = {
        {"Juno", 0b1, 0},    {"Milo", 0, 1},
        {"crew/Juno", 0, 0},  // part of a path is no name
        {"Jun", 0, 0},       {"characters/crew/Milo", 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reported);
        // Milo is reported in two rows, by name and by path, so without these resets the second
        // would count 2 instead of 1. Juno's bit from the first row would likewise leak into the
        // rows that expect 0.
        Kit(2).Reset();
        Kit(3).Reset();
        Achievements::Grow(EAchievementsGroup::Persons, std::string_view(c.reported));
        EXPECT_EQ(Prefs::GetInt("22_0"), c.collected);
        EXPECT_EQ(Kit(2).progress(), c.fan);
    }
}

// Covers both forms of storage: 120 coins pass the target of 100 in a counting kit, and Juno alone
// completes rule 1 of the collecting kit.
TEST_F(Kits, MasksAndCountersSurviveARestart) {
    const int coins = 120;
    Achievements::Grow(EAchievement::Money, &coins);
    Achievements::Grow(EAchievementsGroup::Persons, Asset("characters/crew/Juno"));
    Achievements::CheckAll();
    Restart();
    EXPECT_EQ(Kit(1).progress(), 120);
    EXPECT_TRUE(Kit(1).GetRule(0)->isDone());
    EXPECT_TRUE(Kit(3).GetRule(1)->isDone());
    EXPECT_EQ(Kit(3).progress(), 1) << "Juno stays collected in the first rule";
}

// Reports made while the flag is set are dropped and not queued. Initialization clears the flag,
// and the single report after it gives a progress of 1, not 2.
TEST_F(Kits, ATutorialRoundGrowsNothing) {
    Achievements::IsDisable = true;
    Achievements::Grow(EAchievement::Win, nullptr);
    Achievements::Grow(EAchievementsGroup::Persons, Asset("characters/crew/Milo"));
    EXPECT_EQ(Kit(0).progress(), 0);
    EXPECT_EQ(Kit(2).progress(), 0);
    Achievements::Initialization();
    Achievements::Grow(EAchievement::Win, nullptr);
    EXPECT_EQ(Kit(0).progress(), 1);
}

TEST_F(Kits, AProgressResetClearsEveryKit) {
    const int amount = 150;
    Achievements::Grow(EAchievement::Win, &amount);
    Achievements::Grow(EAchievementsGroup::Persons, Asset("characters/crew/Juno"));
    Achievements::CheckAll();
    Kit(0).SaveIsRewardReceived(0);
    // The reset is fired through the action and not by calling the kits, so this also proves that
    // they are subscribed to it.
    ResetProgress::OnResetAction.Invoke();
    // The fallback of -1 tells a stored 0 from an absent key: the reset has to write zeros, not
    // merely leave the keys out.
    for (const char* key :
         {"11", "11_IS_DONE", "11_IS_REWARD_RECEIVED", "22_0", "22_1", "22_IS_DONE"})
        EXPECT_EQ(Prefs::GetInt(key, -1), 0) << key;
    Restart();
    EXPECT_EQ(Kit(0).progress(), 0);
    EXPECT_EQ(Kit(0).GetCurrentNotReceivedRule()->index, 0);
    EXPECT_FALSE(Achievements::IsUnlock());
}

// Masks written by another set of kits: extra bits are dropped, a claimed stage counts as
// done, a negative progress reads as 0, and a kit that is gone leaves its keys alone.
TEST_F(Kits, AFullResetClearsEveryKitToo) {
    // Rosa is reported here instead of Juno, so rule 0 holds 0b10 and no collecting rule is
    // complete. The reset must clear a half-filled rule too.
    const int amount = 150;
    Achievements::Grow(EAchievement::Win, &amount);
    Achievements::Grow(EAchievementsGroup::Persons, Asset("characters/crew/Rosa"));
    Achievements::CheckAll();
    Kit(0).SaveIsRewardReceived(0);
    ResetProgress::FullReset();
    // These reads see the live kits, those after Restart see the store. Both must be cleared: a
    // kit zeroed only in memory would get its old progress back at the next load.
    EXPECT_EQ(Kit(0).progress(), 0);
    EXPECT_EQ(Kit(0).isDoneMask(), 0);
    EXPECT_EQ(Kit(3).progress(), 0);
    Restart();
    EXPECT_EQ(Kit(0).progress(), 0);
    EXPECT_EQ(Kit(0).isRewardReceivedMask(), 0);
    EXPECT_EQ(Kit(3).progress(), 0) << "Rosa is no longer collected";
    EXPECT_FALSE(Achievements::IsUnlock());
}

// The stored values are cut down to what each kit can hold. For kit 11, -1 has every bit set and
// is reduced to its three stages, 0b111. For rule 1 of kit 22, 0b1110 has no bit in common with
// its single target 0b1, so nothing remains collected, even after a check. The claim mask 2 leaves
// stage 0 unclaimed, and the lowest unclaimed stage comes first.
TEST_F(Kits, StoredMasksThatDoNotFitTheKitsKeepWhatFits) {
    Prefs::SetInt("11_IS_DONE", -1);            // every bit, more than three stages
    Prefs::SetInt("11_IS_REWARD_RECEIVED", 2);  // stage 1 claimed, stage 0 not
    Prefs::SetInt("12", -40);
    Prefs::SetInt("22_1", 0b1110);   // bits beyond the rule's one target
    Prefs::SetInt("99_IS_DONE", 5);  // a kit no longer authored
    Restart();
    EXPECT_EQ(Kit(0).isDoneMask(), 0b111);
    EXPECT_TRUE(Kit(0).GetRule(1)->isDone());
    EXPECT_EQ(Kit(0).GetCurrentNotReceivedRule()->index, 0) << "stage 0 is still to claim";
    EXPECT_EQ(Kit(1).progress(), 0);
    Achievements::CheckAll();
    EXPECT_FALSE(Kit(3).GetRule(1)->isDone()) << "Juno was never collected";
    EXPECT_EQ(Prefs::GetInt("99_IS_DONE"), 5);
}

TEST_F(Kits, AKitAddedSinceTheMasksWereWrittenStartsEmpty) {
    Achievements::Grow(EAchievement::Win, nullptr);
    std::string more = kKits;
    // The 15 characters replaced are the opening of the list, which the new text repeats before
    // adding kit 13 and a comma. The new kit thus lands in front and kit 11 moves from position 0
    // to 1; it keeps its progress because the keys use the id and not the position.
    more.replace(more.find("\"singleKits\": ["), 15,
                 R"("singleKits": [{"id": 13, "kind": "Number", "type": "Pause", "name": "P",
                    "icon": "coin", "description": {"before": "Pause"},
                    "rules": [{"target": 2, "reward": 1}]},)");
    Restart(more);
    EXPECT_EQ(Kit(0).id(), 13);
    EXPECT_EQ(Kit(0).progress(), 0);
    EXPECT_EQ(Kit(1).progress(), 1) << "the old kit keeps its progress";
}

// Data without a single kit leaves data() null, so Grow, IsUnlock and Reset each have to cope with
// having no data at all.
TEST_F(Kits, WithoutKitsEveryOperationDoesNothing) {
    Achievements::Unload();
    Achievements::UseData(ReadKits(R"({"singleKits": []})"));
    Achievements::Grow(EAchievement::Win, nullptr);
    EXPECT_EQ(Achievements::data(), nullptr);
    EXPECT_FALSE(Achievements::IsUnlock());
    Achievements::Reset();
}

// Reports arrive in play (a praise): once the kits are loaded and a key is stored, growing a
// counting kit under the round's held writes touches no heap.
TEST_F(Kits, AReportInPlayAllocatesNothing) {
    // A negative count means that allocations are not being counted in this build.
    if (test::MallocCount() < 0) GTEST_SKIP() << "allocation counting is off under sanitizers";
    // Made before the measurement so that the key already exists; storing it for the first time
    // may allocate.
    Achievements::Grow(EAchievement::Win, nullptr);
    Prefs::HoldWrites();
    const int amount = 3;
    const long long before = test::MallocCount();
    for (int i = 0; i < 50; ++i) {
        Achievements::Grow(EAchievement::Win, nullptr);
        Achievements::Grow(EAchievement::Win, &amount);
        Achievements::Grow(EAchievement::Pause, nullptr);  // no kit: ignored
    }
    // Read before the hold is released, so that the writing to the file stays out of the count.
    const long long made = test::MallocCount() - before;
    Prefs::ReleaseWrites();
    EXPECT_EQ(made, 0);
    // The first report gives 1, then each of the 50 rounds adds 1 and 3, which makes 201. The
    // Pause reports add nothing.
    EXPECT_EQ(Kit(0).progress(), 1 + 50 * 4);
    Prefs::Reload();
    EXPECT_EQ(Prefs::GetInt("11"), 1 + 50 * 4) << "written when the hold ended";
}

// The Fatality group's targets are finishing moves, made in code: they need no asset file,
// while a Persons target still must name one.
TEST(AchievementsData, FinishingMovesNeedNoFiles) {
    const std::string kit = R"({"id": 60, "kind": "Assets", "type": "Fatality", "name": "Show",
        "icon": "coin", "description": "Every move",
        "rules": [{"targets": ["ThumbStorm", "Pop"], "reward": 10}]})";
    // The group name is the only difference between the two texts, so the opposite outcomes below
    // can come only from it.
    auto text = [&](const char* group) {
        return std::string(R"({"singleKits": [{"id": 1, "kind": "Number", "type": "Win",
            "name": "W", "icon": "coin", "description": {"before": "Win"},
            "rules": [{"target": 1, "reward": 1}]}], "kitsGroups": [{"group": ")") +
               group + R"(", "kits": [)" + kit + "]}]}";
    };
    AchievementsData data;
    ASSERT_NO_THROW(Resources::ReadFromText(data, text("Fatality"), "AchievementsData"));
    ASSERT_EQ(data._kitsGroups.size(), 1u);
    EXPECT_EQ(data._kitsGroups[0].kits.size(), 1u);
    EXPECT_THROW(Resources::ReadFromText(data, text("Persons"), "AchievementsData"), AssetError);
}

// Each row breaks the valid kits in one place, so the error can be traced to that change. Only the
// first match is replaced: the reward row hits kit 12, since its 5 comes before the 50 of kit 22.
// The falling row turns the targets into 1, 1, 100, so equal neighbours are refused as well.
TEST(AchievementsData, BadDataIsAnAssetError) {
    struct Bad {
        const char* what;
        std::string from;
        std::string to;
    };
    const Bad cases[] = {
        {"unknown kind", R"("kind": "Number", "type": "Win")", R"("kind": "Sum", "type": "Win")"},
        {"unknown type", R"("type": "Money")", R"("type": "Riches")"},
        {"repeated id", R"("id": 12)", R"("id": 11)"},
        {"repeated single type", R"("type": "Money")", R"("type": "Win")"},
        {"falling targets", R"("target": 10)", R"("target": 1)"},
        {"no reward", R"(, "reward": 5)", ""},
        {"unknown target asset", "characters/crew/Rosa", "characters/crew/Nobody"},
        {"unknown group", R"("group": "Persons")", R"("group": "Pets")"},
        {"empty targets", R"(["characters/crew/Juno"])", "[]"},
        {"one name twice in a rule", R"(["characters/crew/Juno"])",
         R"(["characters/crew/Juno", "characters/crew/Juno"])"},
    };
    for (const Bad& c : cases) {
        std::string text = kKits;
        const size_t at = text.find(c.from);
        // Stops with the row's name if an edit to kKits has removed the fragment; replace would
        // otherwise throw out_of_range on npos.
        ASSERT_NE(at, std::string::npos) << c.what;
        text.replace(at, c.from.size(), c.to);
        AchievementsData data;
        EXPECT_THROW(Resources::ReadFromText(data, text, "AchievementsData"), AssetError) << c.what;
    }
}

TEST(AchievementsData, TheAuthoredKitsLoad) {
    auto data = Resources::Load<AchievementsData>("AchievementsData");
    ASSERT_FALSE(data->_singleKits.empty());
    // Each type listed here must have a single kit in the authored data; a type that is missing is
    // named in the failure.
    for (EAchievement type :
         {EAchievement::Win, EAchievement::HypeCatcher, EAchievement::Hater, EAchievement::Returned,
          EAchievement::Praised, EAchievement::Defeated10Likes, EAchievement::Lost10Likes,
          EAchievement::WonEnemy0Likes, EAchievement::Pause, EAchievement::Social,
          EAchievement::Money}) {
        bool found = false;
        for (const auto& kit : data->_singleKits)
            found = found || kit->type() == type;
        EXPECT_TRUE(found) << ToString(type);
    }
    // The groups' kinds too, and every kit a player sees has its words and its picture.
    for (EAchievementsGroup group : {EAchievementsGroup::Persons, EAchievementsGroup::Fatality}) {
        bool found = false;
        for (const AchievementKitGroup& g : data->_kitsGroups)
            found = found || (g.groupType == group && !g.kits.empty());
        EXPECT_TRUE(found) << static_cast<int>(group);
    }
    // With exceptions turned off, malformed JSON gives a discarded value, which is not an object,
    // so the assertion below catches it.
    const auto catalogue = nlohmann::json::parse(
        test::ReadText(Paths::AssetRoot() / "art" / "sprites.json"), nullptr, false);
    ASSERT_TRUE(catalogue.is_object());
    // Borrowed pointers: the loaded data owns the kits and must stay alive until the last loop
    // ends.
    std::vector<const AAchievementKit*> all;
    for (const auto& kit : data->_singleKits)
        all.push_back(kit.get());
    for (const auto& kit : data->_groupKits)
        all.push_back(kit.get());
    for (const AAchievementKit* kit : all) {
        SCOPED_TRACE(kit->id());
        EXPECT_FALSE(kit->name().empty());
        EXPECT_FALSE(kit->GetDescription().empty());
        EXPECT_TRUE(catalogue.contains(kit->icon())) << kit->icon();
    }
}

}  // namespace
}  // namespace bw
