// Reports from the game's own scenes reach their kits: the finishing move of a round not lost
// is collected by the Fatality group's kit, in every rule that lists it; a lost round's is not.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "achievements/Achievements.h"
#include "avatar/PlayerDeath.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "outcome/FatalityController.h"
#include "outcome/SessionResult.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "shell/LoadScene.h"
#include "support/Harness.h"

namespace bw {
namespace {

// The first kit of the Fatality type, or null if there is none; the test asserts on that before
// using it.
AAchievementKit* FatalityKit() {
    for (AAchievementKit* kit : Achievements::data()->kits())
        if (kit->type() == EAchievement::Fatality) return kit;
    return nullptr;
}

// Which rules of the kit hold `move` as collected.
std::set<int> RulesHolding(AAchievementKit& kit, const std::string& move) {
    // Flag t of a rule belongs to its target t. If rule 0 lists the move at index 2 with flag 2
    // clear, and rule 1 lists it at index 0 with flag 0 set, the result is {1}.
    std::set<int> rules;
    for (int r = 0; r < kit.rulesCount(); ++r) {
        const Rule& rule = *kit.GetRule(r);
        for (size_t t = 0; t < rule._targets.size(); ++t)
            if (rule._targets[t] == move && rule._flags.GetFlag(static_cast<int>(t)))
                rules.insert(r);
    }
    return rules;
}

// Reads the targets alone and ignores the flags, which gives the set that RulesHolding() should
// match after a round not lost.
std::set<int> RulesListing(AAchievementKit& kit, const std::string& move) {
    std::set<int> rules;
    for (int r = 0; r < kit.rulesCount(); ++r)
        for (const std::string& t : kit.GetRule(r)->_targets)
            if (t == move) rules.insert(r);
    return rules;
}

// Tries up to 30 seeds, each with a won and a lost round, and ends early once three different
// moves have been seen in won rounds.
TEST(AchievementCalls, AFinishingMoveIsCollectedAfterARoundNotLost) {
    std::set<std::string> moves;
    for (uint64_t seed = 1; seed <= 30 && moves.size() < 3; ++seed) {
        for (bool won : {true, false}) {
            SCOPED_TRACE(std::to_string(seed) + (won ? " won" : " lost"));
            test::Harness h;
            // Drops the achievements left in memory by the previous pass, so flags collected there
            // cannot show up in this one.
            Achievements::Unload();
            Achievements::IsDisable = false;
            // Both outcomes of a pass start from the same seed, set before the scene objects are
            // made.
            Random::Seed(seed);
            GameObject* avatar = h.scene().CreateObject("Avatar");
            avatar->AddComponent<PlayerDeath>("");
            h.Frames(1);  // a living avatar: no death carried in
            SessionResult::ResetResult();
            // The scores decide the outcome: against the opponent's 26, the player's 34 wins and
            // 18 loses.
            StateGame::player()->personData->score = won ? Score(34, 6) : Score(18, 9);
            StateGame::opponent()->personData->score = Score(26, 8);
            h.Load(kSceneResult);
            h.Frames(1);
            const auto* controller =
                h.engine().Find("ResultShow")->GetComponent<FatalityController>();
            ASSERT_NE(controller->curFatalityData(), nullptr);
            const std::string move = controller->curFatalityData()->name();
            AAchievementKit* kit = FatalityKit();
            ASSERT_NE(kit, nullptr);
            const std::set<int> listing = RulesListing(*kit, move);
            EXPECT_FALSE(listing.empty()) << move << " is one of the kit's targets";
            // Compares whole sets, so a won round fails if even one listing rule missed the move,
            // and a lost round fails if any rule holds it.
            EXPECT_EQ(RulesHolding(*kit, move), won ? listing : std::set<int>{}) << move;
            if (won) moves.insert(move);
            // Clears the mark of a beaten opponent, so that the next pass does not start with it.
            StateGame::opponent()->personData->defeated = false;
        }
    }
    // Only won rounds add to this set, so the check also fails if 30 seeds were too few to bring
    // up all three moves.
    EXPECT_EQ(moves.size(), 3u) << "every finishing move was met";
    Achievements::Unload();
}

}  // namespace
}  // namespace bw
