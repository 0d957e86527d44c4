// The achievements screen of the start scene: a row per authored kit showing its first
// unclaimed stage; a done stage is claimed through the coin shower, once.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "achievements/Achievements.h"
#include "achievements/AchievementsUI.h"
#include "characters/LeagueSO.h"
#include "characters/LeaguesData.h"
#include "characters/PersonSO.h"
#include "characters/StateGame.h"
#include "economy/Money.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scenes/AchievementsScreen.h"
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
    // The trophy's badge, found while it is hidden too.
    GameObject* Badge() {
        GameObject* trophy = h.engine().Find("AchievementsBtn");
        if (!trophy) return nullptr;
        for (int i = 0; i < trophy->transform()->childCount(); ++i)
            if (GameObject* o = trophy->transform()->GetChild(i)->gameObject();
                o->name() == "Unlock")
                return o;
        return nullptr;
    }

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

// The rows scroll inside their view: a row per Up or Down press, a row per wheel notch, with a
// drag that follows the finger, and never past either end.
TEST_F(Screen, TheRowsScrollByKeysWheelAndDrag) {
    Open();
    auto* view = h.engine().Find("Rows")->GetComponent<ScrollRect>();
    ASSERT_NE(view, nullptr);
    RectTransform* content = view->content();
    const float viewHeight = view->viewport()->size().y;
    const auto rows = static_cast<float>(Rows().size());
    const float spacing = 1.0f;
    const float pitch = (content->size().y + spacing) / rows;
    const float hidden = content->size().y - viewHeight;
    ASSERT_GT(hidden, 0.0f) << "more rows than the view holds";
    auto y = [&] { return content->anchoredPosition().y; };
    auto press = [&](Key key) {
        Input::FeedKey(key, true);
        h.Frames(1);
        Input::FeedKey(key, false);
        h.Frames(1);
    };
    const float top = y();
    // Where the list stands `n` rows down, stopped by its end.
    auto rowsDown = [&](float n) { return top + std::min(n * pitch, hidden); };
    EXPECT_FLOAT_EQ(view->normalizedPosition().y, 1.0f);
    press(Key::Up);
    EXPECT_FLOAT_EQ(y(), top) << "already at the top";
    press(Key::Down);
    EXPECT_NEAR(y(), rowsDown(1), 0.5f);
    press(Key::Up);
    EXPECT_NEAR(y(), top, 0.5f);
    // The wheel turns over the list (540 x 960 window: half a canvas unit a pixel); past an
    // end the list springs back.
    const Vec2 over{270.0f, 500.0f};
    Input::FeedPointerMove(over);
    h.Frames(1);
    Input::FeedWheel({0.0f, -1.0f});
    h.Seconds(1.0);
    EXPECT_NEAR(y(), rowsDown(1), 0.5f);
    for (size_t i = 0; i < Rows().size(); ++i)
        press(Key::Down);
    EXPECT_NEAR(y(), top + hidden, 0.5f) << "stops at the last row";
    EXPECT_FLOAT_EQ(view->normalizedPosition().y, 0.0f);
    Input::FeedWheel({0.0f, 1.0f});
    h.Seconds(1.0);
    EXPECT_NEAR(y(), top + hidden - std::min(pitch, hidden), 0.5f);

    // A drag on a row moves the list with the finger, and lets go within the list's ends.
    press(Key::Down);
    const float before = y();
    const Vec2 start = over;
    Input::FeedPointerDown(start);
    h.Frames(1);
    for (int i = 1; i <= 4; ++i) {
        Input::FeedPointerMove({start.x, start.y + 15.0f * static_cast<float>(i)});
        h.Frames(1);
    }
    // 60 pixels are 120 canvas units; the drag threshold takes some.
    EXPECT_LT(y(), before - 60.0f) << "dragged down, the list moves towards its top";
    Input::FeedPointerUp({start.x, start.y + 60.0f});
    h.Seconds(3.0);
    EXPECT_GE(y(), top - 0.5f);
    EXPECT_LE(y(), top + content->size().y - viewHeight + 0.5f);
}

// The trophy's badge: lit exactly while a reward waits, once the campaign's first character
// has been beaten; a claim of the last waiting reward puts it out when the screen closes.
TEST_F(Screen, TheTrophyBadgeShowsAWaitingRewardOnceTheFirstRivalIsBeaten) {
    PersonSO* first = StateGame::data()->leagues.front()->persons.front().get();
    const bool wasDefeated = first->defeated;
    struct Case {
        const char* what;
        bool beaten;
        int wins;
        bool lit;
    } cases[] = {
        {"nothing waits", true, 0, false},
        {"a reward waits", true, 1, true},
        {"first rival not beaten yet", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Achievements::Unload();
        Prefs::DeleteAll();
        test::Harness::MarkStartLessonsDone();
        Prefs::SetInt("1001", c.wins);
        first->defeated = c.beaten;
        h.Load(kSceneStart);
        h.Frames(2);
        GameObject* badge = Badge();
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->activeSelf(), c.lit);
    }
    // The reward waiting (the last case's profile, now beaten): claimed on the screen.
    Achievements::Unload();
    first->defeated = true;
    ScreenRequest::Request("achievements");
    h.Load(kSceneStart);
    h.Frames(2);
    GameObject* badge = Badge();
    ASSERT_TRUE(badge->activeSelf());
    Row("Winner")->_buttonGO->GetComponent<Button>()->onClick.Invoke();
    EXPECT_TRUE(badge->activeSelf()) << "the screen is still open";
    ASSERT_TRUE(CloseAchievementsPanel());
    EXPECT_FALSE(badge->activeSelf());
    first->defeated = wasDefeated;
}

}  // namespace
}  // namespace bw
