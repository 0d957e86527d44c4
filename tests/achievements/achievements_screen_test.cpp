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
#include "outcome/Coins.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Navigation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "scenes/AchievementsScreen.h"
#include "shell/LoadScene.h"
#include "shell/ScreenRequest.h"
#include "support/Harness.h"
#include "support/SdlEvents.h"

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

// The card covers the screen's wallet, so a claim's coins fly to the card's own balance, which
// shows the new sum once they land.
TEST_F(Screen, AClaimsCoinsLandOnTheCardsOwnBalance) {
    Prefs::SetInt("1001", 3);  // Winner: stage 1 reached
    Open();
    AchievementKitElementUI* winner = Row("Winner");
    ASSERT_NE(winner, nullptr);
    GameObject* balance = h.engine().Find("Balance");
    ASSERT_NE(balance, nullptr);
    GameObject* card = balance->transform()->parent()->gameObject();
    ASSERT_EQ(card->name(), "Card");
    ASSERT_TRUE(card->transform()->IsChildOf(h.engine().Find("AchievementsCanvas")->transform()));
    Transform* target = winner->_coins->target();
    ASSERT_NE(target, nullptr);
    EXPECT_TRUE(target->IsChildOf(balance->transform())) << target->gameObject()->name();
    // The target lies inside the card, where the player sees it.
    Vec2 c[4], t[4];
    RectTransform::Of(card)->GetWorldCorners(c);
    RectTransform::Of(target->gameObject())->GetWorldCorners(t);
    const float cardLeft = std::min(c[0].x, c[2].x), cardRight = std::max(c[0].x, c[2].x);
    const float cardBottom = std::min(c[0].y, c[2].y), cardTop = std::max(c[0].y, c[2].y);
    for (const Vec2& p : t) {
        EXPECT_GE(p.x, cardLeft);
        EXPECT_LE(p.x, cardRight);
        EXPECT_GE(p.y, cardBottom);
        EXPECT_LE(p.y, cardTop);
    }
    const Text* figure = balance->GetComponentInChildren<Text>();
    ASSERT_NE(figure, nullptr);
    const int before = Money::Instance().getValue();
    EXPECT_EQ(figure->text(), std::to_string(before));
    winner->_buttonGO->GetComponent<Button>()->onClick.Invoke();
    h.Seconds(3.0);
    EXPECT_EQ(Money::Instance().getValue(), before + 50);
    EXPECT_EQ(figure->text(), std::to_string(before + 50));
}

// The rows scroll inside their view: a row per wheel notch, with a drag that follows the
// finger, and never past either end.
TEST_F(Screen, TheRowsScrollByWheelAndDrag) {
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
    auto wheel = [&](float notches) {
        Input::FeedWheel({0.0f, notches});
        h.Seconds(1.0);
    };
    const float top = y();
    EXPECT_FLOAT_EQ(view->normalizedPosition().y, 1.0f);
    // The wheel turns over the list (540 x 960 window: half a canvas unit a pixel); past an
    // end the list springs back.
    const Vec2 over{270.0f, 500.0f};
    Input::FeedPointerMove(over);
    h.Frames(1);
    wheel(1.0f);
    EXPECT_NEAR(y(), top, 0.5f) << "already at the top";
    wheel(-1.0f);
    EXPECT_NEAR(y(), top + std::min(pitch, hidden), 0.5f);
    for (size_t i = 0; i < Rows().size(); ++i)
        wheel(-1.0f);
    EXPECT_NEAR(y(), top + hidden, 0.5f) << "stops at the last row";
    EXPECT_NEAR(view->normalizedPosition().y, 0.0f, 0.01f);
    wheel(1.0f);
    EXPECT_NEAR(y(), top + hidden - std::min(pitch, hidden), 0.5f);

    // A drag on a row moves the list with the finger, and lets go within the list's ends.
    wheel(-1.0f);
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

// Up and Down do one thing: the ring steps one row (or the row's claim button) per press, on
// to the close button, and the list scrolls only as far as it takes to show that row whole.
TEST_F(Screen, UpAndDownStepTheRingOneRowAndTheListKeepsItInView) {
    Prefs::SetInt("1001", 3);  // Winner: a reward to claim, so one row offers its button
    Open();
    auto* view = h.engine().Find("Rows")->GetComponent<ScrollRect>();
    RectTransform* content = view->content();
    RectTransform* viewport = view->viewport();
    const std::vector<AchievementKitElementUI*> rows = Rows();
    const int count = static_cast<int>(rows.size());
    const float spacing = 1.0f;
    const float pitch = (content->size().y + spacing) / static_cast<float>(count);
    const float viewHeight = viewport->size().y;
    const float hidden = content->size().y - viewHeight;
    ASSERT_GT(hidden, 0.0f) << "a row below the view to walk to";
    auto y = [&] { return content->anchoredPosition().y; };
    auto press = [&](Key key) {
        Input::FeedKey(key, true);
        h.Frames(1);
        Input::FeedKey(key, false);
        h.Frames(1);
    };
    // The focused row's place in the list; the close button counts as one past the last row.
    Button* close = h.engine().Find("CloseBtn")->GetComponent<Button>();
    auto focusedRow = [&]() -> int {
        const Selectable* f = Navigation::focused();
        if (f && f == close) return count;
        for (const Transform* t = f ? f->transform() : nullptr; t; t = t->parent())
            if (auto* e = t->gameObject()->GetComponent<AchievementKitElementUI>())
                return static_cast<int>(std::find(rows.begin(), rows.end(), e) - rows.begin());
        return -1;
    };
    // Screen rows (pixels grow downwards) of a rectangle's top and bottom edges.
    auto span = [](const RectTransform* r) {
        const Rect local = r->rect();
        const float a = r->LocalToScreen().Apply({0.0f, local.y}).y;
        const float b = r->LocalToScreen().Apply({0.0f, local.y + local.h}).y;
        return std::make_pair(std::min(a, b), std::max(a, b));
    };
    auto wholeInView = [&](int row) {
        const auto [rowTop, rowBottom] = span(RectTransform::Of(rows[row]->gameObject()));
        const auto [viewTop, viewBottom] = span(viewport);
        return rowTop >= viewTop - 0.5f && rowBottom <= viewBottom + 0.5f;
    };
    h.Seconds(1.5);  // the scene's opening transition takes the pointer and the focus meanwhile
    const float top = y();

    press(Key::Down);
    ASSERT_TRUE(Navigation::RingShown());
    EXPECT_EQ(focusedRow(), 0);
    EXPECT_FLOAT_EQ(y(), top);
    for (int row = 1; row < count; ++row) {
        press(Key::Down);
        ASSERT_EQ(focusedRow(), row) << "one row a press";
        EXPECT_TRUE(wholeInView(row)) << row;
        // The row's bottom edge meets the view's bottom once it would pass it, not before.
        const float needed = static_cast<float>(row + 1) * pitch - spacing - viewHeight;
        EXPECT_NEAR(y(), top + std::clamp(needed, 0.0f, hidden), 0.5f) << row;
    }
    press(Key::Down);
    EXPECT_EQ(focusedRow(), count) << "after the last row, the close button";
    press(Key::Down);
    EXPECT_EQ(focusedRow(), count) << "and no further";
    EXPECT_NEAR(y(), top + hidden, 0.5f);
    for (int row = count - 1; row >= 0; --row) {
        press(Key::Up);
        ASSERT_EQ(focusedRow(), row);
        EXPECT_TRUE(wholeInView(row)) << row;
        const float needed = static_cast<float>(row) * pitch;
        EXPECT_NEAR(y(), top + std::min(hidden, needed), 0.5f) << row;
    }

    // On the row with a reward the ring is on its claim button, and Enter claims it.
    AchievementKitElementUI* winner = Row("Winner");
    const int at = static_cast<int>(std::find(rows.begin(), rows.end(), winner) - rows.begin());
    for (int i = 0; i < at; ++i)
        press(Key::Down);
    Button* claim = winner->_buttonGO->GetComponent<Button>();
    ASSERT_EQ(Navigation::focused(), claim);
    const int before = Money::Instance().getValue();
    press(Key::Enter);
    h.Seconds(3.0);
    EXPECT_EQ(Money::Instance().getValue(), before + 50);
}

// A game controller walks the same way: the d-pad steps the ring, A claims, B closes.
TEST_F(Screen, AGamepadStepsTheRingClaimsAndCloses) {
    test::SdlEvents window;
    Prefs::SetInt("1001", 3);  // Winner: a reward to claim
    Open();
    h.Seconds(1.5);
    constexpr int kPad = 7;
    auto tap = [&](SDL_GameControllerButton button) {
        test::SdlEvents::PadButton(kPad, button, true);
        test::SdlEvents::Pump();
        h.Frames(1);
        test::SdlEvents::PadButton(kPad, button, false);
        test::SdlEvents::Pump();
        h.Frames(1);
    };
    const std::vector<AchievementKitElementUI*> rows = Rows();
    ASSERT_GE(rows.size(), 2u);
    Button* claim = Row("Winner")->_buttonGO->GetComponent<Button>();
    const auto rowOf = [&](const AchievementKitElementUI* row) {
        return row->gameObject()->GetComponent<Selectable>();
    };
    // The Winner row leads the list with its claim button; the second row has none.
    ASSERT_EQ(rows.front(), Row("Winner"));
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(Navigation::focused(), claim);
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(Navigation::focused(), rowOf(rows[1]));
    tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    ASSERT_EQ(Navigation::focused(), claim);
    const int before = Money::Instance().getValue();
    tap(SDL_CONTROLLER_BUTTON_A);
    h.Seconds(3.0);
    EXPECT_EQ(Money::Instance().getValue(), before + 50);
    GameObject* panel = h.engine().Find("Achievements");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(panel->activeSelf()) << "B is back";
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
