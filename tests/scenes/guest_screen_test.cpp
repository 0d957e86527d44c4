// The guest on the drawn round: nowhere on screen until its first burst, in every league.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/LeaguesData.h"
#include "characters/StateGame.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "scenes/Scenes.h"
#include "scenes/Screen.h"
#include "scoring/BossShower.h"
#include "selection/PersonUI.h"
#include "support/Harness.h"

namespace bw {
namespace {

class GuestScreenTest : public test::ScreenTest {};

// The leagues of the catalogue, each with its first opponent that has a stream.
std::vector<std::pair<std::shared_ptr<LeagueSO>, std::shared_ptr<PersonSO>>> StreamOpponents() {
    const auto& data = StateGame::data();
    std::vector<std::shared_ptr<LeagueSO>> leagues = data->leagues;
    leagues.insert(leagues.end(), {data->_turorial, data->single, data->tested});
    std::vector<std::pair<std::shared_ptr<LeagueSO>, std::shared_ptr<PersonSO>>> out;
    for (const auto& league : leagues) {
        if (!league) continue;
        for (const auto& person : league->persons)
            if (person && (person->power.additionsLikesInMinute > 0 ||
                           person->power.additionsDislikesInMinute > 0)) {
                out.emplace_back(league, person);
                break;
            }
    }
    return out;
}

TEST_F(GuestScreenTest, TheGuestIsOffScreenOneSecondIntoTheRound) {
    size_t leagues = 0;
    {
        test::Harness h;
        leagues = StreamOpponents().size();
    }
    ASSERT_GE(leagues, 4u) << "the campaign and the tutorial have streams";
    for (size_t i = 0; i < leagues; ++i) {
        test::Harness h;
        const auto [league, opponent] = StreamOpponents()[i];
        SCOPED_TRACE(league->name + ": " + opponent->name);
        StateGame::SetOpponent(opponent, league);
        h.Load(kSceneRound);
        h.Seconds(1.0);
        auto* shower = h.engine().FindObjectOfType<BossShower>(true);
        ASSERT_NE(shower, nullptr);
        ASSERT_FALSE(shower->busy()) << "no burst yet";
        const std::string tag = opponent->assetName.empty() ? opponent->name : opponent->assetName;
        Surface withGuest = Shot("guest_" + tag + ".png");

        // The same moment without the guest: not one pixel changes.
        GameObject* guest = shower->bossUI()->gameObject();
        guest->SetActive(false);
        Surface without = Shot("guest_" + tag + "_absent.png");
        ASSERT_TRUE(withGuest && without);
        EXPECT_EQ(CountDifferent(withGuest.get(), without.get()), 0);

        // And the check sees a guest that stands where a burst puts it.
        guest->SetActive(true);
        Transform* body = guest->transform()->GetChild(0);
        const Vec3 hidden = body->localPosition();
        body->SetLocalPosition({0.0f, hidden.y, hidden.z});
        Surface shown = Shot("guest_" + tag + "_shown.png");
        ASSERT_TRUE(shown);
        EXPECT_GT(CountDifferent(shown.get(), without.get(), 8), 5000);
        body->SetLocalPosition(hidden);
    }
}

}  // namespace
}  // namespace bw
