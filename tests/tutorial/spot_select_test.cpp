// The selection screen's first-visit lesson, on the real screen: the character row and then the
// card alone take the pointer, and the lesson is gone through once.
#include <gtest/gtest.h>

#include <memory>
#include <string_view>
#include <vector>

#include "characters/ResetProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SortingLayer.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "scenes/Scenes.h"
#include "scenes/SelectScreen.h"
#include "shell/LoadScene.h"
#include "support/Harness.h"
#include "tutorial/TutorialRule.h"

namespace bw {
namespace {

constexpr double kTransition = 2.0;

class SelectLessonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        renderer_ = std::make_unique<NullRenderer>(540, 960);
        Graphics::SetRenderer(renderer_.get());
        h_ = std::make_unique<test::Harness>();
        TutorialLessons::CompleteAll();
        rule_ = Resources::Load<TutorialLessons>("tutorial/Lessons")->selectRule;
        ASSERT_NE(rule_, nullptr);
        rule_->SetIsCompleted(false);
        h_->Load(kSceneStart);
        h_->Seconds(kTransition);
    }
    void TearDown() override {
        h_.reset();
        Graphics::SetRenderer(nullptr);
        Input::Reset();
    }
    void Open() {
        OpenSelectScreen();
        h_->Seconds(0.5);
    }
    void Close() {
        CloseSelectScreen();
        h_->Seconds(1.0);
    }
    static bool Under(const GameObject* o, const char* name) {
        for (const Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
            if (t->gameObject()->name() == name) return true;
        return false;
    }
    static const char* HitUnder(Vec2 p) {
        const GameObject* hit = EventSystem::Raycast(p).gameObject.Get();
        for (const char* n : {"Backdrop", "PersonScroll", "Card"})
            if (Under(hit, n)) return n;
        return "other";
    }
    static Vec2 Centre(const char* name) {
        return Canvas::TransformToScreen(Engine::Current()->Find(name)->transform())
            .Apply({0.0f, 0.0f});
    }
    static GameObject* Lesson() { return Engine::Current()->Find("ChooseCharacterLesson"); }
    void Click(Vec2 at) {
        Input::FeedPointerMove(at);  // the pointer arrives first: no drag from the last click
        h_->Frames(1);
        Input::FeedPointerDown(at);
        h_->Frames(1);
        Input::FeedPointerUp(at);
        h_->Frames(2);
    }
    void Press(Key key) {
        Input::FeedKey(key, true);
        h_->Frames(1);
        Input::FeedKey(key, false);
        h_->Frames(2);
    }
    std::unique_ptr<NullRenderer> renderer_;
    std::unique_ptr<test::Harness> h_;
    std::shared_ptr<TutorialRule> rule_;
};

struct Saved {
    Canvas* canvas;
    bool row;  // on the character row, not the card
    bool own;  // the named object's own canvas; the row's items set their orders every frame
    bool override_;
    int layer, order;
};

TEST_F(SelectLessonTest, TheRowAndThenTheCardAloneTakeThePointerAndTheRaisedCanvasesGoBack) {
    OpenSelectScreen();
    // What the row's and the card's canvases hold as the screen is built, before the lesson's
    // first frame raises them.
    std::vector<Saved> before;
    for (const char* n : {"PersonScroll", "Card"}) {
        std::vector<Canvas*> all;
        Engine::Current()->Find(n)->GetComponentsInChildren<Canvas>(all, true);
        const Canvas* own = Engine::Current()->Find(n)->GetComponent<Canvas>();
        ASSERT_NE(own, nullptr);
        for (Canvas* c : all)
            before.push_back({c, std::string_view(n) == "PersonScroll", c == own,
                              c->overrideSorting, c->sortingLayer, c->sortingOrder});
    }
    h_->Seconds(0.5);
    ASSERT_NE(Lesson(), nullptr);
    const Vec2 row = Centre("PersonScroll");
    const Vec2 card = Centre("Card");
    const Vec2 back = Centre("BackBtn");
    EXPECT_STREQ(HitUnder(row), "PersonScroll");
    EXPECT_STREQ(HitUnder(card), "Backdrop");
    EXPECT_STREQ(HitUnder(back), "Backdrop");
    EXPECT_EQ(Engine::Current()->Find("PersonScroll")->GetComponent<Canvas>()->sortingLayer,
              SortingLayer::kTutorial);

    // Browsing to the next character ends the first step and gives the row back what it held;
    // the card is spotlighted next.
    Press(Key::Right);
    h_->Frames(3);
    for (const Saved& saved : before) {
        if (!saved.row) continue;
        EXPECT_EQ(saved.canvas->overrideSorting, saved.override_);
        EXPECT_EQ(saved.canvas->sortingLayer, saved.layer);
        if (saved.own) {
            EXPECT_EQ(saved.canvas->sortingOrder, saved.order);
        }
    }
    EXPECT_STREQ(HitUnder(card), "Card");
    EXPECT_STREQ(HitUnder(row), "Backdrop");
    EXPECT_STREQ(HitUnder(back), "Backdrop");
    EXPECT_FALSE(rule_->IsCompleted());

    // A dimmed Back does nothing; pressing a card button (by the focus ring) ends the lesson.
    Click(back);
    EXPECT_TRUE(SelectScreenOpen());
    EXPECT_FALSE(rule_->IsCompleted());
    Press(Key::Up);
    Press(Key::Enter);
    h_->Frames(2);
    // The press, not a closing screen, completed it: the screen is still open.
    EXPECT_TRUE(SelectScreenOpen());
    EXPECT_TRUE(rule_->IsCompleted());
    EXPECT_EQ(Lesson(), nullptr);
}

TEST_F(SelectLessonTest, ShowsOnTheFirstOpenOnlyAndAgainAfterAFullReset) {
    Open();
    ASSERT_NE(Lesson(), nullptr);
    // Leaving the screen mid-lesson takes the lesson with it, and it counts as seen.
    Close();
    EXPECT_FALSE(SelectScreenOpen());
    EXPECT_EQ(Lesson(), nullptr);
    EXPECT_EQ(Prefs::GetInt("ChooseCharacter", 0), 1);
    Open();
    EXPECT_EQ(Lesson(), nullptr);
    EXPECT_STREQ(HitUnder(Centre("Card")), "Card");
    Close();

    ResetProgress::FullReset();
    h_->Load(kSceneStart);
    h_->Seconds(kTransition);
    TutorialLessons::CompleteAll();  // the tutorial again behind the player, this lesson not
    rule_->SetIsCompleted(false);
    Open();
    EXPECT_NE(Lesson(), nullptr);
}

TEST(SelectLessonRule, TestsAndSkippingTheTutorialStartWithTheLessonDone) {
    test::Harness fresh;
    EXPECT_TRUE(Resources::Load<TutorialLessons>("tutorial/Lessons")->selectRule->IsCompleted());
    Prefs::SetInt("ChooseCharacter", 0);
    TutorialLessons::CompleteAll();
    EXPECT_EQ(Prefs::GetInt("ChooseCharacter", 0), 1);
}

}  // namespace
}  // namespace bw
