// The first-visit lesson of the start screen, on the real screen: only PLAY takes the pointer,
// and pressing it completes the lesson.
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SortingLayer.h"
#include "platform/storage/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "scenes/Scenes.h"
#include "shell/LoadScene.h"
#include "support/Harness.h"
#include "tutorial/TutorialRule.h"

namespace bw {
namespace {

constexpr double kTransition = 2.0;

class StartLessonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        renderer_ = std::make_unique<NullRenderer>(540, 960);
        Graphics::SetRenderer(renderer_.get());
        h_ = std::make_unique<test::Harness>();
    }
    void TearDown() override {
        h_.reset();
        Graphics::SetRenderer(nullptr);
        Input::Reset();
    }
    static bool Under(const GameObject* o, const char* name) {
        for (const Transform* t = o ? o->transform() : nullptr; t; t = t->parent())
            if (t->gameObject()->name() == name) return true;
        return false;
    }
    std::unique_ptr<NullRenderer> renderer_;
    std::unique_ptr<test::Harness> h_;
};

TEST_F(StartLessonTest, AfterTheTutorialOnlyPlayTakesThePointerAndPressingItEndsTheLesson) {
    // The tutorial's start screen and duels are behind the player; this lesson is not.
    TutorialLessons::CompleteAll();
    Prefs::SetInt("PressPlay", 0);
    h_->Load(kSceneStart);
    h_->Seconds(kTransition);  // the scene's transition screen lifts
    ASSERT_NE(Engine::Current()->Find("PressPlayLesson"), nullptr);
    Button* play = Engine::Current()->Find("PlayBtn")->GetComponent<Button>();
    const Canvas* raised = play->gameObject()->GetComponent<Canvas>();
    ASSERT_NE(raised, nullptr);
    EXPECT_EQ(raised->sortingLayer, SortingLayer::kTutorial);

    const Vec2 atPlay = Canvas::TransformToScreen(play->transform()).Apply({0.0f, 0.0f});
    EXPECT_TRUE(Under(EventSystem::Raycast(atPlay).gameObject.Get(), "PlayBtn"));
    // The settings corner, the card and the top of the screen lie under the backdrop.
    for (const Vec2 p : {Vec2{50.0f, 50.0f}, Vec2{270.0f, 450.0f}, Vec2{480.0f, 50.0f}})
        EXPECT_TRUE(Under(EventSystem::Raycast(p).gameObject.Get(), "Backdrop"))
            << p.x << "," << p.y;

    Input::FeedPointerDown(atPlay);
    h_->Frames(1);
    Input::FeedPointerUp(atPlay);
    h_->Frames(2);
    EXPECT_EQ(Prefs::GetInt("PressPlay", 0), 1);
    EXPECT_EQ(Engine::Current()->Find("PressPlayLesson"), nullptr);
}

TEST_F(StartLessonTest, ACompletedLessonDoesNotComeBack) {
    TutorialLessons::CompleteAll();
    h_->Load(kSceneStart);
    h_->Frames(3);
    EXPECT_EQ(Engine::Current()->Find("PressPlayLesson"), nullptr);
    EXPECT_EQ(Engine::Current()->Find("PlayBtn")->GetComponent<Canvas>(), nullptr);
}

}  // namespace
}  // namespace bw
