// The round's verdict reports its analytics and social events with the opponent's name.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "characters/LeagueSO.h"
#include "characters/LeaguesData.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "outcome/SessionResult.h"
#include "platform/storage/Prefs.h"
#include "shell/PrivacyPolicy.h"
#include "shell/online/FacebookManager.h"
#include "support/Harness.h"
#include "support/ScriptedAnalyticsSink.h"

namespace bw {
namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// Puts two people from the first league into StateGame as player and opponent. The opponent's
// pointer is kept, so a test can set the score on the same object the verdict reads and compare
// its name with the reported one.
class VerdictEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        Prefs::SetInt(PrivacyPolicy::kPrefKey, 1);
        FacebookManager::Init();
        const auto& league = StateGame::data()->leagues[0];
        opponent_ = league->persons[1];
        StateGame::SetPlayer(league->persons[0], league);
        StateGame::SetOpponent(opponent_, league);
    }
    test::Harness h_;
    test::ScriptedAnalyticsSink sink_;
    std::shared_ptr<PersonSO> opponent_;
};

// The player wins only with the higher score: 20 against 10 is a win, while 10 against 10 is a
// loss. A loss reports player_death first and fight_lose second, and the comparison checks that
// order too.
TEST_F(VerdictEvents, TheVerdictReportsWinOrLossOnScore) {
    struct Case {
        int playerDiff, opponentDiff;
        std::vector<std::string> analytics;
        const char* social;
    };
    const Case cases[] = {
        {20, 10, {"fight_win"}, "Defeated the enemy"},
        {10, 10, {"player_death", "fight_lose"}, "Lost to the enemy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.social);
        sink_.Clear();
        // The earlier verdict and the opponent's defeated mark are cleared, so each case is
        // decided by its own scores.
        SessionResult::ResetResult();
        StateGame::player()->personData->score.diffScore = c.playerDiff;
        opponent_->score.diffScore = c.opponentDiff;
        opponent_->defeated = false;
        SessionResult::DetermineResult();
        std::vector<std::string> names;
        // The sink also records social events, so only the analytics names are collected; the
        // social one is checked separately below.
        for (const auto& e : sink_.events())
            if (e.kind == "analytics") names.push_back(e.name);
        EXPECT_EQ(names, c.analytics);
        ASSERT_EQ(sink_.Count(c.social, "social"), 1);
        EXPECT_EQ(sink_.Named(c.social, "social")[0].params, (Params{{c.social, opponent_->name}}));
        const std::pair<std::string, std::string> fightOpponent{"Fight_Opponent", opponent_->name};
        for (const auto& e : sink_.events()) {
            if (e.kind != "analytics") continue;
            // The opponent's name must be the first parameter of every analytics event.
            EXPECT_EQ(e.params[0], fightOpponent);
        }
    }
    // The sink is cleared only at the start of a case, so it still holds the events of the last
    // one, the loss.
    EXPECT_EQ(sink_.Named("player_death")[0].params[1].second, "Score_Death");
}

}  // namespace
}  // namespace bw
