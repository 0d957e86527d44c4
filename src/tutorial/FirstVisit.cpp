#include "tutorial/FirstVisit.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SortingLayer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ShellText.h"
#include "shell/ShellUi.h"
#include "tutorial/Hand.h"
#include "tutorial/Spotlight.h"
#include "tutorial/TutorialSteps.h"

namespace bw {
namespace {

const Color kBackdrop{0.04f, 0.03f, 0.12f, 0.72f};
const Color kHintInk = Color::Hex(0x2b1d5c);
constexpr Vec2 kHintSize{900.0f, 300.0f};
constexpr float kHintAbovePlay = 760.0f;  // from the screen's bottom edge
constexpr float kHintFont = 54.0f;
constexpr Vec2 kHandSize{140.0f, 168.0f};
// The fingertip rests a little above the button's middle, right of its label, and the hand
// hangs over the button's lower edge, clear of a banner under it.
constexpr Vec2 kFingertip{310.0f, 10.0f};
constexpr int kHandOrder = 3;  // above the raised button (order 2)

// The lesson's full-screen dark layer: a canvas just below "Tutorial" that also takes every
// pointer hit that nothing raised above it takes.
RectTransform* Backdrop(Transform* parent) {
    RectTransform* rt = CreateUiObject("Backdrop", parent);
    auto* canvas = rt->gameObject()->AddComponent<Canvas>();
    canvas->sortingLayer = SortingLayer::kTutorialBackdrop;
    RectTransform* dim = CreateUiObject("Dim", rt->transform());
    dim->Stretch();
    dim->gameObject()->AddComponent<Image>()->color = kBackdrop;
    return rt;
}

// The tapping hand under the spotlighted button, on its own canvas above it.
void HandAtButton(Transform* parent) {
    RectTransform* anchor = CreateUiObject("HandAnchor", parent);
    anchor->SetSizeDelta({0.0f, 0.0f});
    anchor->gameObject()->AddComponent<ArrangeToButton>();
    auto* own = anchor->gameObject()->AddComponent<SetCanvas>();
    own->_sortingLayerName = "Tutorial";
    own->_sortingOrder = kHandOrder;
    RectTransform* hand = CreateUiObject("Hand", anchor->transform());
    hand->SetSizeDelta(kHandSize);
    hand->SetPivot({0.5f, 1.0f});
    hand->SetAnchoredPosition(kFingertip);
    auto* img = hand->gameObject()->AddComponent<Image>("tutorial_finger");
    img->raycastTarget = false;
    hand->gameObject()->AddComponent<TutorialHandTap>();
}

}  // namespace

GameObject* BuildPressPlayLesson(Scene& scene, Transform* parent) {
    GameObject* root = scene.CreateObject("PressPlayLesson", parent);
    root->AddComponent<TutorialSteps>();
    GameObject* stepObject = scene.CreateObject("PressPlay", root->transform());
    TutorialStep* step = stepObject->AddComponent<TutorialStepDelay>();
    RectTransform* content = Backdrop(stepObject->transform());
    auto* show = content->gameObject()->AddComponent<TutorialShowButton>();
    show->_nameBtn = "PlayBtn";
    show->OnClick.Subscribe([s = Ref<TutorialStep>(step)] {
        if (TutorialStep* t = s.Get()) t->Stop();
    });
    RectTransform* card = shell_ui::Place(content->transform(), "Hint", {0.5f, 0.0f},
                                          {0.0f, kHintAbovePlay}, kHintSize);
    shell_ui::AddImage(card, "tutorial_hint_panel", true)->raycastTarget = false;
    Text* label = shell_ui::AddLabel(card->transform(), "Text", {0.5f, 0.5f}, {0.0f, 0.0f},
                                     {kHintSize.x - 100.0f, kHintSize.y - 80.0f},
                                     ShellText::Get("lesson_press_play"), kHintFont, kHintInk);
    ShellText::Follow(label);
    HandAtButton(content->transform());
    return root;
}

void RegisterFirstVisitLessons() {
    if (!Templates::Has("TutorialPressPlay"))
        Templates::Register("TutorialPressPlay", BuildPressPlayLesson);
}

}  // namespace bw
