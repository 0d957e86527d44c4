// A control keeps the canvas groups above it from one ask to the next: every change of a group's
// flags, of which groups are live and of where the control hangs shows at the next ask, as the
// walk up the hierarchy would answer it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/Harness.h"

namespace bw {
namespace {

// The members are public because the steps below are lambdas that take the fixture by base
// reference. A TEST_F body belongs to a derived class and could not reach protected members that
// way.
class InteractableTest : public ::testing::Test {
  public:
    void SetUp() override {
        harness_ = std::make_unique<test::Harness>();
        canvas_ = CreateGameObject("Canvas")->AddComponent<Canvas>();
        RectTransform* outer = CreateUiObject("Outer", canvas_->transform());
        outer_ = outer->gameObject()->AddComponent<CanvasGroup>();
        RectTransform* inner = CreateUiObject("Inner", outer->transform());
        inner_ = inner->gameObject()->AddComponent<CanvasGroup>();
        RectTransform* rt = CreateUiObject("Button", inner->transform());
        rt->gameObject()->AddComponent<Image>();
        button_ = rt->gameObject()->AddComponent<Button>();
        harness_->Frames(1);
    }

    std::unique_ptr<test::Harness> harness_;
    Canvas* canvas_ = nullptr;
    CanvasGroup* outer_ = nullptr;
    CanvasGroup* inner_ = nullptr;
    Button* button_ = nullptr;
    // Null until the step that adds a group to the button's own object; a later step destroys that
    // group, so nothing may use the pointer after it.
    CanvasGroup* own_ = nullptr;
};

TEST_F(InteractableTest, EachChangeOfTheGroupsAboveShowsAtTheNextAsk) {
    struct Step {
        const char* what;
        std::function<void(InteractableTest&)> change;
        bool interactable;
    };
    // The steps build on each other, so their order matters. The outer flag set to false in the
    // second step stays false until the last one: disabling the inner group drops its
    // ignoreParentGroups and the outer "no" counts again. In the same way the inner "no" still
    // holds when the button moves back under it.
    const Step steps[] = {
        {"no group says no", [](InteractableTest&) {}, true},
        {"the outer group's flag", [](InteractableTest& t) { t.outer_->interactable = false; },
         false},
        {"the inner group ignores its parents",
         [](InteractableTest& t) { t.inner_->ignoreParentGroups = true; }, true},
        {"the inner group is disabled", [](InteractableTest& t) { t.inner_->SetEnabled(false); },
         false},
        {"the inner group is enabled again, and says no",
         [](InteractableTest& t) {
             t.inner_->SetEnabled(true);
             t.inner_->interactable = false;
         },
         false},
        {"the button moves out from under both groups",
         [](InteractableTest& t) { t.button_->transform()->SetParent(t.canvas_->transform()); },
         true},
        {"a group on the button's own object says no",
         [](InteractableTest& t) {
             t.own_ = t.button_->gameObject()->AddComponent<CanvasGroup>();
             t.own_->interactable = false;
         },
         false},
        {"that group is destroyed",
         [](InteractableTest& t) {
             Destroy(t.own_);
             t.harness_->Frames(1);
         },
         true},
        {"the button moves back under the groups",
         [](InteractableTest& t) { t.button_->transform()->SetParent(t.inner_->transform()); },
         false},
        {"the inner group's object goes inactive around another parent",
         [](InteractableTest& t) {
             // The button leaves the inner group before that group's object goes inactive, so the
             // expected "no" comes from the outer group alone.
             t.button_->transform()->SetParent(t.outer_->transform());
             t.inner_->gameObject()->SetActive(false);
         },
         false},
        {"the outer group lets it be", [](InteractableTest& t) { t.outer_->interactable = true; },
         true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change(*this);
        // Asked straight after the change, with no frame in between, so an answer left over from
        // the previous step fails here.
        EXPECT_EQ(button_->IsInteractable(), s.interactable);
        // The same as the walk up the hierarchy answers.
        EXPECT_EQ(button_->IsInteractable(), CanvasGroup::AllowsInteraction(button_->gameObject()));
        harness_->Frames(1);
        EXPECT_EQ(button_->IsInteractable(), s.interactable);
        // The selection state is compared after a frame has run, while IsInteractable has to be
        // right both before and after it.
        EXPECT_EQ(button_->currentState() == SelectionState::Disabled, !s.interactable);
    }
}

}  // namespace
}  // namespace bw
