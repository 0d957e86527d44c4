/*
 * Builds the shell's interface objects in code. BuildScreen makes the camera, event system, canvas
 * and background; Place positions a rectangle, and the Add functions put images, labels, buttons
 * and bars on such rectangles. BuildTransitionScreen assembles the cover shown between scenes, and
 * TransitionController supplies its animation. The clips address the cover's child by the name
 * "Screen", so the two must agree.
 */
#include "shell/ShellUi.h"

#include <memory>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/render/Camera.h"
#include "platform/services/DesktopAdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/KeyboardButton.h"
#include "shell/LoadSceneSMB.h"
#include "shell/RandomSpriteForSplash.h"
#include "shell/ShellData.h"
#include "shell/TransitionLoadScene.h"
#include "shell/TransitionScreenSO.h"

namespace bw::shell_ui {

namespace {
constexpr float kFade = 0.35f;
constexpr int kTransitionOrder = 100;  // above every screen canvas of the shell
// One above the banner, and checked at compile time to stay below full-screen adverts.
constexpr int kTransitionOverlayOrder = DesktopAdNetwork::kBannerOverlayOrder + 1;
static_assert(kTransitionOverlayOrder < DesktopAdNetwork::kOverlayOrder,
              "a full-screen advert covers the transition screen");

std::shared_ptr<const AnimatorController> TransitionController() {
    // Built on the first call and then shared by every transition screen, so nothing in it may
    // belong to one scene. That is why the closing event finds its splash through the animator it
    // is given.
    static const std::shared_ptr<const AnimatorController> controller = [] {
        auto opening = std::make_shared<AnimationClip>("Opening", kFade);
        // Alpha falls from 1 to 0 over the 0.35 fade, and the last Active key switches the child
        // off once it is invisible.
        opening->AddTrack("Screen", AnimatedProperty::Active, {{0.0f, 1.0f}, {kFade, 0.0f}});
        opening->AddTrack("Screen", AnimatedProperty::CanvasGroupAlpha,
                          {{0.0f, 1.0f}, {kFade, 0.0f}});
        auto idle = std::make_shared<AnimationClip>("Idle", 1.0f);
        idle->AddTrack("Screen", AnimatedProperty::Active, {{0.0f, 0.0f}});
        auto closing = std::make_shared<AnimationClip>("Closing", kFade);
        // Active is keyed to 1 from the start, because Idle or the end of Opening has left the
        // child off and the fade in would not be seen.
        closing->AddTrack("Screen", AnimatedProperty::Active, {{0.0f, 1.0f}});
        closing->AddTrack("Screen", AnimatedProperty::CanvasGroupAlpha,
                          {{0.0f, 0.0f}, {kFade, 1.0f}});
        // A fresh picture as the screen closes, so the next scene opens on the same one.
        closing->AddEvent(0.01f, [](Animator& animator) {
            if (auto* splash = animator.gameObject()->GetComponent<RandomSpriteForSplash>())
                splash->ChangeSprite();
        });
        auto closed = std::make_shared<AnimationClip>("Closed", 1.0f);
        closed->AddTrack("Screen", AnimatedProperty::Active, {{0.0f, 1.0f}});
        closed->AddTrack("Screen", AnimatedProperty::CanvasGroupAlpha, {{0.0f, 1.0f}});

        auto c = std::make_shared<AnimatorController>("TransitionScreen");
        c->AddTrigger("Play");
        c->AddState("Opening", opening);
        c->AddState("Idle", idle);
        c->AddState("Closing", closing);
        // The behaviour sits on Closed, which is entered only after Closing has played through, so
        // it starts behind a fully opaque cover.
        c->AddState("Closed", closed).AddBehaviour<LoadSceneSMB>();
        c->AddTransition("Opening", "Idle").ExitTime(1.0f);
        // Play can interrupt Opening or Idle. Barring a transition to itself keeps a second Play
        // from restarting a fade already under way.
        c->AddAnyStateTransition("Closing").If("Play").CanTransitionToSelf(false);
        c->AddTransition("Closing", "Closed").ExitTime(1.0f);
        return c;
    }();
    return controller;
}
}  // namespace

// Returns the canvas, to which the caller adds the screen's own content. The background ignores
// raycasts, so it does not take pointer input.
Canvas* BuildScreen(Scene& scene, std::string_view name) {
    GameObject* camera = scene.CreateObject("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform()->SetPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<Camera>()->backgroundColor = Color::Hex(0x5b3cc4);
    scene.CreateObject("EventSystem")->AddComponent<EventSystem>();

    GameObject* root = scene.CreateObject(std::string(name));
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    RectTransform* bg = CreateUiObject("Background", root->transform());
    bg->Stretch();
    AddImage(bg, "shell_bg")->raycastTarget = false;
    return canvas;
}

RectTransform* Place(Transform* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    RectTransform* rect = CreateUiObject(std::move(name), parent);
    // Both anchors sit on one point, so the size delta is the rectangle's full size and does not
    // vary with the parent's. The position is an offset from that point.
    rect->SetAnchors(anchor, anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

Slider* AddProgressBar(Transform* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size) {
    RectTransform* bar = Place(parent, std::move(name), anchor, position, size);
    AddImage(bar, "shell_bar_back", true);
    auto* slider = bar->gameObject()->AddComponent<Slider>();
    slider->SetInteractable(false);  // it shows progress; the player does not drag it
    slider->tintTransition = false;
    // The area is inset by 4 units on each side, so the back image shows as a rim. The fill
    // stretches inside it, and the slider drives that image.
    RectTransform* area = CreateUiObject("FillArea", bar->transform());
    area->Stretch({4.0f, 4.0f}, {4.0f, 4.0f});
    RectTransform* fill = CreateUiObject("Fill", area->transform());
    fill->Stretch();
    slider->SetFillImage(AddImage(fill, "shell_bar_fill", true));
    return slider;
}

Image* AddImage(RectTransform* rect, std::string_view sprite, bool sliced, Color color) {
    auto* image = rect->gameObject()->AddComponent<Image>(sprite, color);
    // Slicing keeps the sprite's borders undistorted when the rectangle is larger than the
    // picture.
    if (sliced) image->type = ImageMode::Sliced;
    return image;
}

// Pass the result of ShellText::Get straight in: the label is tied to its key by comparing its
// text with the last eight lookups. Text from elsewhere that matches none of them stays fixed.
Text* AddLabel(Transform* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
               std::string_view text, float fontSize, Color color, bool bold) {
    RectTransform* rect = Place(parent, std::move(name), anchor, position, size);
    auto* label = rect->gameObject()->AddComponent<Text>(text, fontSize);
    label->color = color;
    label->SetBold(bold);
    label->SetAlignment(HorizontalAlignment::Center, VerticalAlignment::Middle);
    label->SetLineSpacing(1.15f);
    // A label showing a screen phrase follows the language from here on.
    ShellText::Follow(label);
    return label;
}

Button* AddButton(Transform* parent, std::string name, Vec2 anchor, Vec2 position, Vec2 size,
                  std::string_view sprite, std::string_view label, float fontSize, bool primary) {
    RectTransform* rect = Place(parent, std::move(name), anchor, position, size);
    AddImage(rect, sprite, true);
    auto* button = rect->gameObject()->AddComponent<Button>();
    Text* text = AddLabel(rect->transform(), "Label", {0.5f, 0.5f}, {0.0f, 6.0f}, size, label,
                          fontSize, kLight, true);
    // The label spans the whole button, so it must ignore raycasts for the pointer to reach the
    // button's own image.
    text->raycastTarget = false;
    if (primary) rect->gameObject()->AddComponent<KeyboardButton>();
    return button;
}

// The value of top is the distance down from the canvas's upper edge, hence the minus signs. With
// top at 100, the logo sits at -100, the title at -350 and the tagline at -470.
void AddTitle(Transform* canvas, float top) {
    RectTransform* logo = Place(canvas, "Logo", {0.5f, 1.0f}, {0.0f, -top}, {400.0f, 300.0f});
    AddImage(logo, "shell_logo")->raycastTarget = false;
    Text* title = AddLabel(canvas, "Title", {0.5f, 1.0f}, {0.0f, -top - 250.0f}, {1000.0f, 180.0f},
                           ShellText::Get("title"), 150.0f, kLight, true);
    title->SetWrap(false);
    AddLabel(canvas, "Tagline", {0.5f, 1.0f}, {0.0f, -top - 370.0f}, {1000.0f, 80.0f},
             ShellText::Get("tagline"), 56.0f, Color::Hex(0xffe6f2));
}

GameObject* BuildTransitionScreen(Scene& scene) {
    GameObject* root = scene.CreateObject("TransitionScreen");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kTransitionOrder;
    // A pass above the adverts' banner: the transition covers the whole screen, banner too.
    canvas->SetOverlayOrder(kTransitionOverlayOrder);

    // The clips switch only this child on and off. The root stays active, so the animator and the
    // other components on it keep working while the cover is hidden.
    RectTransform* screen = CreateUiObject("Screen", root->transform());
    screen->Stretch();
    // The alpha tracks act on this group, which fades the tint, splash and name together.
    screen->gameObject()->AddComponent<CanvasGroup>();
    RectTransform* tintRect = CreateUiObject("Tint", screen->transform());
    tintRect->Stretch();
    // The authored colour, kept when there is no opponent to take a league colour from.
    Image* tint = AddImage(tintRect, "", false, Color::Hex(0x4a2fa8));
    RectTransform* splashRect =
        Place(screen->transform(), "Splash", {0.5f, 0.5f}, {0.0f, 60.0f}, {320.0f, 320.0f});
    Image* splash = AddImage(splashRect, "");
    splash->preserveAspect = true;
    Text* name = AddLabel(screen->transform(), "Name", {0.5f, 0.5f}, {0.0f, -200.0f},
                          {1000.0f, 140.0f}, ShellText::Get("title"), 110.0f, kLight, true);
    name->SetWrap(false);

    root->AddComponent<TransitionLoadScene>(std::vector<Image*>{tint});
    // It has to be on the same object as the animator, since the closing event looks for it there
    // to change the picture.
    root->AddComponent<RandomSpriteForSplash>(
        Resources::Load<TransitionScreenSO>("TransitionScreen"), splash);
    auto* animator = root->AddComponent<Animator>(TransitionController());
    // Unscaled time lets the fade play even when the game's time scale is zero, as in a pause.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    return root;
}

}  // namespace bw::shell_ui
