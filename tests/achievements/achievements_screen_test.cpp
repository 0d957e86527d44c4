// The achievements screen of the start scene: a row per authored kit showing its first
// unclaimed stage; a done stage is claimed through the coin shower, once.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "achievements/Achievements.h"
#include "achievements/AchievementsUI.h"
#include "economy/Money.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/LoadScene.h"
#include "shell/ScreenRequest.h"
#include "support/Harness.h"

namespace bw {
namespace {

class Screen : public ::testing::Test {
  protected:
    void SetUp() override {
        Achievements::Unload();
        Money::ForgetForTests();
    }
    // The scene goes first: the wallet display leaves the wallet before it goes.
    void TearDown() override {
        ScreenRequest::Clear();
        harness_.reset();
        Achievements::Unload();
        Money::ForgetForTests();
    }
    void Open() {
        ScreenRequest::Request("achievements");
        h.Load(kSceneStart);
        h.Frames(2);
    }
    std::vector<AchievementKitElementUI*> Rows() {
        std::vector<AchievementKitElementUI*> rows;
        if (GameObject* root = h.engine().Find("AchievementsCanvas"))
            root->GetComponentsInChildren<AchievementKitElementUI>(rows, false);
        return rows;
    }
    AchievementKitElementUI* Row(const std::string& name) {
        for (AchievementKitElementUI* r : Rows())
            if (r->kit()->name() == name) return r;
        return nullptr;
    }
    static bool Shown(const Ref<GameObject>& o) { return o && o->activeSelf(); }

    std::optional<test::Harness> harness_{std::in_place};
    test::Harness& h = *harness_;
};

TEST_F(Screen, OneRowPerKitShowingItsStage) {
    Prefs::SetInt("1001", 150);        // Winner: past every target
    Prefs::SetInt("1010_IS_DONE", 7);  // Storyteller: every stage claimed
    Prefs::SetInt("1010_IS_REWARD_RECEIVED", 7);
    Prefs::SetInt("1002", 20);  // Hype Catcher: 20 of 50
    Open();
    ASSERT_EQ(Rows().size(), Achievements::data()->kits().size());

    AchievementKitElementUI* winner = Row("Winner");
    ASSERT_NE(winner, nullptr);
    EXPECT_TRUE(Shown(winner->_buttonGO));
    EXPECT_FALSE(Shown(winner->_sliderGO));
    EXPECT_EQ(winner->_rewardTxt->text(), "50");

    AchievementKitElementUI* hype = Row("Hype Catcher");
    EXPECT_TRUE(Shown(hype->_sliderGO));
    EXPECT_FALSE(Shown(hype->_buttonGO));
    EXPECT_EQ(hype->_progressTxt->text(), "20 / 50");
    EXPECT_EQ(hype->_description->text(), "Collect 50 likes");

    AchievementKitElementUI* story = Row("Storyteller");
    EXPECT_TRUE(Shown(story->_completeGO));
    EXPECT_FALSE(Shown(story->_buttonGO));
    EXPECT_FALSE(Shown(story->_sliderGO));
}

TEST_F(Screen, AClaimPaysThroughTheShowerOnceAndOffersTheNextStage) {
    Prefs::SetInt("1001", 3);  // Winner: stage 1 (target 1) reached, stage 2 (target 5) not
    Open();
    AchievementKitElementUI* winner = Row("Winner");
    ASSERT_NE(winner, nullptr);
    const int before = Money::Instance().getValue();
    Button* claim = winner->_buttonGO->GetComponent<Button>();
    claim->onClick.Invoke();
    claim->onClick.Invoke();  // hidden now: a second press pays nothing more
    h.Seconds(3.0);
    EXPECT_EQ(Money::Instance().getValue(), before + 50);
    EXPECT_EQ(Prefs::GetInt("1001_IS_REWARD_RECEIVED"), 0b1);
    EXPECT_TRUE(Shown(winner->_sliderGO));
    EXPECT_EQ(winner->_progressTxt->text(), "3 / 5");
}

}  // namespace
}  // namespace bw
