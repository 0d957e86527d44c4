// The result show as the software renderer draws it on the real result screen: the like bars
// in their colour mid-show, and the finished show after a win and after a loss. The pictures
// are kept in the temp folder (bw_scenes_test/result_*.png) for a look.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "avatar/PlayerDeath.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "outcome/FatalityController.h"
#include "outcome/SessionResult.h"
#include "outcome/Stretching.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "scenes/Scenes.h"
#include "scenes/Screen.h"
#include "shell/LoadScene.h"
#include "support/Harness.h"

namespace bw {
namespace {

using test::At;
using test::Pixel;

class ResultShowScreenTest : public test::ScreenTest {
  protected:
    void Open(Score player, Score opponent) {
        GameObject* avatar = h.scene().CreateObject("Avatar");
        avatar->AddComponent<PlayerDeath>("");
        h.Frames(1);  // a living avatar: no death carried in
        SessionResult::ResetResult();
        StateGame::player()->personData->score = player;
        StateGame::opponent()->personData->score = opponent;
        h.Load(kSceneResult);
    }
    RectTransform* Rect(const char* name) { return RectTransform::Of(h.engine().Find(name)); }
    test::Harness h;
};

TEST_F(ResultShowScreenTest, MidShowTheLikeBarsStandInTheirColour) {
    Open(Score(40, 10), Score(22, 4));
    h.Seconds(1.3);
    Surface shot = Shot("result_mid_show.png");
    ASSERT_TRUE(shot);
    for (const char* bar : {"PlayerLikeBar", "OpponentLikeBar"}) {
        SCOPED_TRACE(bar);
        const PixelBox box = PixelsOf(Rect("Canvas"), Rect(bar), shot.get());
        ASSERT_GT(box.bottom - box.top, 20.0f);
        const Pixel p = At(shot.get(), static_cast<int>((box.left + box.right) * 0.5f),
                           static_cast<int>((box.top + box.bottom) * 0.5f));
        // The like bar's pink: strong red, little green.
        EXPECT_GT(p.r, 200);
        EXPECT_LT(p.g, 150);
    }
}

TEST_F(ResultShowScreenTest, TheFinishedShowAfterAWinAndAfterALoss) {
    for (bool won : {true, false}) {
        SCOPED_TRACE(won ? "win" : "loss");
        Open(won ? Score(34, 6) : Score(18, 9), Score(26, 8));
        h.Seconds(3.3);
        Shot(won ? "result_win_bars.png" : "result_loss_bars.png");
        h.Seconds(6.0);
        EXPECT_TRUE(StretchingController::Finished());
        h.Seconds(1.0);
        Surface shot = Shot(won ? "result_win_end.png" : "result_loss_end.png");
        ASSERT_TRUE(shot);
        // Both portraits stand at the same finish height, the winner the larger.
        const PixelBox player = PixelsOf(Rect("Canvas"), Rect("PlayerPortrait"), shot.get());
        const PixelBox opponent = PixelsOf(Rect("Canvas"), Rect("OpponentPortrait"), shot.get());
        EXPECT_NEAR((player.top + player.bottom) * 0.5f, (opponent.top + opponent.bottom) * 0.5f,
                    1.0f);
        const float playerWidth = player.right - player.left;
        const float opponentWidth = opponent.right - opponent.left;
        EXPECT_EQ(playerWidth > opponentWidth, won);
    }
}

TEST_F(ResultShowScreenTest, EveryFinishingMoveDrawsItsEffectOverTheLoser) {
    // Seconds into each move at which its effect is in full view.
    const std::map<std::string, double> midMove{
        {"ThumbStorm", 0.6}, {"Blocked", 0.8}, {"Pop", 1.0}};
    std::map<std::string, bool> shot;
    for (uint64_t seed = 1; seed <= 40 && shot.size() < midMove.size(); ++seed) {
        Random::Seed(seed);
        Open(Score(34, 6), Score(26, 8));
        h.Frames(1);
        const auto* moves = h.engine().Find("ResultShow")->GetComponent<FatalityController>();
        ASSERT_NE(moves->curFatalityData(), nullptr);
        const std::string name = moves->curFatalityData()->name();
        if (shot.count(name)) continue;
        SCOPED_TRACE(name);
        h.Seconds(6.5 + midMove.at(name));
        Transform* anchor = h.engine().Find("OpponentPortrait")->transform();
        GameObject* effect = anchor->GetChild(anchor->childCount() - 1)->GetChild(0)->gameObject();
        ASSERT_TRUE(effect->activeSelf());
        Surface with = Shot("result_fatality_" + name + ".png");
        effect->SetActive(false);
        Surface without = Shot("result_fatality_" + name + "_hidden.png");
        effect->SetActive(true);
        ASSERT_TRUE(with && without);
        EXPECT_GT(CountDifferent(with.get(), without.get(), 24), 2000);
        shot[name] = true;
    }
    EXPECT_EQ(shot.size(), midMove.size());
}

}  // namespace
}  // namespace bw
