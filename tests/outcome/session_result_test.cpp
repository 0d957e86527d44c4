// The round's result on the result scene: the verdict, the defeated marks and the league, the
// reward rule, the save point before any coin, the claims and the coin shower into the wallet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "avatar/PlayerDeath.h"
#include "characters/SaveGame.h"
#include "characters/StateGame.h"
#include "economy/Money.h"
#include "outcome/Coins.h"
#include "outcome/ResultUI.h"
#include "outcome/RoundLog.h"
#include "outcome/SessionResult.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/Scenes.h"
#include "shell/LoadScene.h"
#include "support/Harness.h"
#include "support/TestFiles.h"

namespace bw {
namespace {

TEST(LossReward, SharesHalfTheWinByTheLikesGainedOverTheTarget) {
    struct Case {
        int gained, target, win, reward;
    };
    for (const Case& c : {Case{20, 40, 100, 25},   // the worked example
                          Case{7, 40, 100, 8},     // 8.75 truncated
                          Case{1, 3, 10, 1},       // 1/3 in single precision, then ×5: 1.666…
                          Case{0, 40, 100, 0},     // nothing gained
                          Case{-5, 40, 100, 0},    // below the start likes
                          Case{40, 40, 100, 50},   // the whole target
                          Case{10, 0, 100, 0}}) {  // no target: nothing to share out
        SCOPED_TRACE(std::to_string(c.gained) + "/" + std::to_string(c.target));
        EXPECT_EQ(SessionResult::LossReward(c.gained, c.target, c.win), c.reward);
    }
}

TEST(CoinSplit, SmallRewardsFlyAsOneCoinAndTheLastCarriesTheRemainder) {
    struct Case {
        int reward, count, coins, perCoin, remainder;
    };
    for (const Case& c : {Case{7, 5, 1, 7, 0}, Case{10, 5, 1, 10, 0}, Case{23, 5, 5, 4, 3},
                          Case{100, 5, 5, 20, 0}, Case{0, 5, 0, 0, 0}, Case{-3, 5, 0, 0, 0}}) {
        SCOPED_TRACE(c.reward);
        const CoinSplit s = CoinSplit::Of(c.reward, c.count);
        EXPECT_EQ(s.count, c.coins);
        EXPECT_EQ(s.perCoin, c.perCoin);
        EXPECT_EQ(s.remainder, c.remainder);
    }
}

// The first campaign league's opening duel, with scores set by each test, then the result
// scene. The wallet and the round log start empty.
class ResultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Money::ForgetForTests();
        RoundLog::ForgetForTests();
        // A living avatar's first frame clears the last round's death.
        GameObject* avatar = h().scene().CreateObject("Avatar");
        death_ = avatar->AddComponent<PlayerDeath>("");
        h().Frames(1);
        SessionResult::ResetResult();
        player_ = StateGame::player()->personData;
        opponent_ = StateGame::opponent()->personData;
        league_ = StateGame::opponent()->league;
        opponent_->power.scoreTarget = 40;
        opponent_->reward.win = 100;
        player_->power.startLikes = 10;
        player_->power.additionsStartLikes = 0;
    }
    void TearDown() override {
        harness_.reset();
        Money::ForgetForTests();
    }

    test::Harness& h() { return *harness_; }
    void Scores(int playerLike, int playerDislike, int opponentLike, int opponentDislike) {
        player_->score = Score(playerLike, playerDislike);
        opponent_->score = Score(opponentLike, opponentDislike);
    }
    // The result scene up to the end of its first frame: the result is decided.
    void OpenResult() {
        h().Load(kSceneResult);
        h().Frames(1);
        buttons_ = FindObjectOfType<RewardBtnsUI>();
        ASSERT_NE(buttons_, nullptr);
    }
    nlohmann::json SavedOpponent() {
        const auto text = test::ReadText(h().dataDir() / "SaveData.json");
        const auto save = nlohmann::json::parse(text);
        return save["leagues"][league_->index]["persons"][opponent_->index];
    }
    int CoinsInFlight() {
        int n = 0;
        for (GameObject* root : {h().engine().Find("Canvas")})
            for (int i = 0; root && i < root->transform()->childCount(); ++i)
                if (root->transform()->GetChild(i)->gameObject()->name() == "Coin") ++n;
        return n;
    }

    std::optional<test::Harness> harness_{std::in_place};
    PlayerDeath* death_ = nullptr;
    std::shared_ptr<PersonSO> player_, opponent_;
    std::shared_ptr<LeagueSO> league_;
    RewardBtnsUI* buttons_ = nullptr;
};

TEST_F(ResultTest, ATieLosesAndLeavesTheOpponentStanding) {
    Scores(30, 0, 30, 0);
    OpenResult();
    EXPECT_EQ(SessionResult::GetResult(), ESessionResult::Lose);
    EXPECT_FALSE(opponent_->defeated);
    EXPECT_EQ(SessionResult::GetReward(), 25);  // gained 20 of the target 40, half of 100
    EXPECT_FALSE(SavedOpponent()["defeated"].get<bool>());
}

TEST_F(ResultTest, DeathLosesWhateverTheScores) {
    Scores(60, 0, 5, 0);
    death_->Die(false);
    OpenResult();
    EXPECT_EQ(SessionResult::GetResult(), ESessionResult::Lose);
    EXPECT_FALSE(opponent_->defeated);
}

TEST_F(ResultTest, BeatingTheLastOneStandingWinsTheLeague) {
    for (const auto& p : league_->persons)
        if (p != opponent_) p->defeated = true;
    Scores(41, 0, 20, 0);
    OpenResult();
    EXPECT_EQ(SessionResult::GetResult(), ESessionResult::WinLeague);
    EXPECT_TRUE(league_->completed);
    EXPECT_EQ(SessionResult::GetReward(), 100);
}

TEST_F(ResultTest, TheDefeatIsOnDiskBeforeTheFirstCoinAndTheTripleClaimPaysThreeTimes) {
    Scores(41, 0, 20, 0);
    OpenResult();
    ASSERT_EQ(SessionResult::GetResult(), ESessionResult::Win);
    EXPECT_FALSE(league_->completed);
    // Decided and saved; not a coin paid yet.
    EXPECT_TRUE(SavedOpponent()["defeated"].get<bool>());
    EXPECT_EQ(Money::Instance().getValue(), 0);

    buttons_->GetReward();  // the rewarded advert's reward was earned
    h().Frames(1);
    EXPECT_EQ(CoinsInFlight(), 5);
    EXPECT_TRUE(SavedOpponent()["defeated"].get<bool>());
    h().Seconds(1.5);
    EXPECT_EQ(CoinsInFlight(), 0);
    EXPECT_EQ(Money::Instance().getValue(), 300);
    ASSERT_EQ(RoundLog::Rounds().size(), 1u);
    EXPECT_STREQ(RoundLog::Rounds()[0].claimed, "x3");
    EXPECT_EQ(RoundLog::Rounds()[0].paid, 300);
    // The campaign has moved on, and the start screen follows the last coin.
    EXPECT_NE(StateGame::opponent()->personData, opponent_);
    h().Seconds(3.0);
    EXPECT_EQ(h().scene().buildIndex(), kSceneStart);
}

TEST_F(ResultTest, TheLastCoinOfTwentyThreeCarriesSeven) {
    Scores(41, 0, 20, 0);
    opponent_->reward.win = 23;
    OpenResult();
    std::vector<int> balances;
    Money::Instance().onChangeMoney.Subscribe(
        [&] { balances.push_back(Money::Instance().getValue()); });
    buttons_->OnBtnReward();
    h().Seconds(1.5);
    ASSERT_EQ(balances.size(), 5u);
    std::vector<int> landed;
    for (size_t i = 0; i < balances.size(); ++i)
        landed.push_back(balances[i] - (i ? balances[i - 1] : 0));
    // The coins land in the order of their own flight times; the last one launched carries 7.
    std::sort(landed.begin(), landed.end());
    EXPECT_EQ(landed, (std::vector<int>{4, 4, 4, 4, 7}));
    EXPECT_EQ(Money::Instance().getValue(), 23);
    // Won: the opponent of the next round is the next of the campaign walk.
    EXPECT_EQ(StateGame::opponent()->personData, league_->persons[opponent_->index + 1]);
}

TEST_F(ResultTest, ALossAtTheStartLikesPaysNothingAndGoesStraightOn) {
    Scores(10, 0, 25, 0);  // no more than the start likes
    OpenResult();
    ASSERT_EQ(SessionResult::GetResult(), ESessionResult::Lose);
    EXPECT_EQ(SessionResult::GetReward(), 0);
    buttons_->OnBtnFail();
    h().Frames(1);
    EXPECT_EQ(CoinsInFlight(), 0);
    EXPECT_STREQ(RoundLog::Rounds().back().claimed, "fail");
    EXPECT_EQ(StateGame::opponent()->personData, opponent_);  // a loss keeps the opponent
    h().Seconds(3.0);
    EXPECT_EQ(h().scene().buildIndex(), kSceneStart);
    EXPECT_EQ(Money::Instance().getValue(), 0);
}

TEST_F(ResultTest, ThePanelShowsTheVerdictAndTheRewardAfterTheShow) {
    Scores(41, 0, 20, 0);
    OpenResult();
    GameObject* win = h().engine().Find("ResultCard");
    ASSERT_NE(win, nullptr);
    auto active = [&](const char* name) {
        std::vector<RectTransform*> rects;
        win->GetComponentsInChildren<RectTransform>(rects, true);
        for (RectTransform* r : rects)
            if (r->gameObject()->name() == name) return r->gameObject()->activeSelf();
        return false;
    };
    EXPECT_FALSE(active("Win"));
    EXPECT_FALSE(active("Reward"));
    // No empty card stands under the show.
    ASSERT_NE(win->GetComponent<Image>(), nullptr);
    EXPECT_FALSE(win->GetComponent<Image>()->enabled());
    h().Seconds(12.0);  // the show is over
    EXPECT_TRUE(win->GetComponent<Image>()->enabled());
    EXPECT_TRUE(active("Win"));
    EXPECT_FALSE(active("Lose"));
    EXPECT_TRUE(active("Reward"));
    Text* value = nullptr;
    std::vector<Text*> labels;
    win->GetComponentsInChildren<Text>(labels, true);
    for (Text* t : labels)
        if (t->gameObject()->name() == "Value") value = t;
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text(), "100");
    EXPECT_TRUE(buttons_->rewardX2Btn()->gameObject()->activeSelf());
    EXPECT_TRUE(buttons_->rewardBtn()->gameObject()->activeSelf());
    EXPECT_FALSE(buttons_->failBtn()->gameObject()->activeSelf());
}

TEST_F(ResultTest, BackOnTheResultScreenPaysThePlainClaimAndLeaves) {
    Scores(41, 0, 20, 0);
    OpenResult();
    buttons_->ClaimAtOnce();
    EXPECT_EQ(Money::Instance().getValue(), 100);
    buttons_->ClaimAtOnce();  // once only
    buttons_->GetReward();
    EXPECT_EQ(Money::Instance().getValue(), 100);
    EXPECT_STREQ(RoundLog::Rounds().back().claimed, "x1");
    h().Seconds(1.0);
    EXPECT_EQ(h().scene().buildIndex(), kSceneStart);
}

TEST_F(ResultTest, TheAdvertClaimIsUsableOnlyWithAReadyAdvert) {
    Scores(41, 0, 20, 0);
    OpenResult();
    Button* x3 = buttons_->rewardX2Btn();
    auto* image = x3->gameObject()->GetComponent<Image>();
    ASSERT_NE(image, nullptr);
    buttons_->Refresh(false);
    EXPECT_FALSE(x3->interactable());
    EXPECT_EQ(image->color, x3->colors.disabledColor);
    buttons_->Refresh(true);
    EXPECT_TRUE(x3->interactable());
    EXPECT_EQ(image->color, x3->colors.normalColor);
}

TEST_F(ResultTest, TheResultIsDecidedOncePerRound) {
    Scores(41, 0, 20, 0);
    OpenResult();
    ASSERT_EQ(SessionResult::GetResult(), ESessionResult::Win);
    Scores(0, 0, 41, 0);
    SessionResult::DetermineResult();
    EXPECT_EQ(SessionResult::GetResult(), ESessionResult::Win);
    EXPECT_EQ(RoundLog::Rounds().size(), 1u);
}

}  // namespace
}  // namespace bw
