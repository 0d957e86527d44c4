/*
 * Builds the layers of drifting pictures behind the start and result screens. Each builder
 * registers a template that makes one picture, lays a full-screen layer under the canvas root and
 * adds a background component that knows the template by name, so pictures are made when that
 * component asks for them. The result screen gets one background for each outcome and a veil above
 * both, all handed to one controller. With decorations off or no canvas root, both builders return
 * null before touching anything.
 */
#include "effects/Backdrops.h"

#include <array>
#include <string>

#include "effects/AnimationBackground.h"
#include "effects/MotionPreference.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shell/ShellUi.h"

namespace bw {

namespace {

// Each name is both the key a template is registered under and the value given to
// _elementTemplate, so the two must stay the same string.
constexpr const char* kStartElement = "StartBackdropBubble";
constexpr const char* kWinElement = "ResultBackdropWin";
constexpr const char* kLoseElement = "ResultBackdropLose";

constexpr Vec2 kBubbleSize{170.0f, 145.0f};
constexpr float kBubbleAlpha = 0.6f;
constexpr Vec2 kResultPictureSize{130.0f, 130.0f};
constexpr float kResultPictureAlpha = 0.7f;

// The backdrop itself: stretched over the screen and never in the way of the pointer.
RectTransform* Layer(Transform* parent, const char* name) {
    RectTransform* rect = shell_ui::Place(parent, name, {0.5f, 0.5f}, {}, {});
    rect->Stretch();
    return rect;
}

// A template whose pictures take the sprites in turn, so neighbours differ.
template <class Element, size_t N>
void RegisterPictures(const char* name, std::array<const char*, N> sprites, Vec2 size, Color tint) {
    if (Templates::Has(name)) return;
    Templates::Register(
        name,
        [sprites, size, tint, next = size_t{0}](Scene&, Transform* parent) mutable -> GameObject* {
            // The counter belongs to the lambda, hence the mutable, and goes on from picture to
            // picture: with three sprites it picks 0, 1, 2, then 0 again.
            const char* sprite = sprites[next++ % N];
            RectTransform* rect = shell_ui::Place(parent, sprite, {0.5f, 0.5f}, {}, size);
            Image* image = shell_ui::AddImage(rect, sprite, false, tint);
            image->raycastTarget = false;
            image->preserveAspect = true;
            rect->gameObject()->AddComponent<Element>();
            return rect->gameObject();
        });
}

}  // namespace

StartAnimationBackground* BuildStartBackdrop(Transform* canvasRoot) {
    if (!DecorationSwitch::On() || !canvasRoot) return nullptr;
    // The count is spelled out because a bare brace list can't deduce it. It must match the number
    // of sprites: a larger one would leave null names at the end of the array.
    RegisterPictures<StartAnimationBackgroundElement, 3>(
        kStartElement, {"decor_bubble_heart", "decor_bubble_smile", "decor_bubble_dots"},
        kBubbleSize, Color{1.0f, 1.0f, 1.0f, kBubbleAlpha});
    RectTransform* layer = Layer(canvasRoot, "StartBackdrop");
    auto* background = layer->gameObject()->AddComponent<StartAnimationBackground>();
    background->_elementTemplate = kStartElement;
    return background;
}

AnimationBackgroundController* BuildResultBackdrop(Transform* canvasRoot) {
    if (!DecorationSwitch::On() || !canvasRoot) return nullptr;
    const Color tint{1.0f, 1.0f, 1.0f, kResultPictureAlpha};
    RegisterPictures<FinishAnimationBackgroundElement, 3>(
        kWinElement, {"fx_heart", "decor_star", "like"}, kResultPictureSize, tint);
    RegisterPictures<FinishAnimationBackgroundElement, 2>(
        kLoseElement, {"fx_heart_broken", "dislike"}, kResultPictureSize, tint);

    RectTransform* layer = Layer(canvasRoot, "ResultBackdrop");
    auto add = [layer](const char* name, const char* element, bool upwards) {
        RectTransform* rect = Layer(layer->transform(), name);
        auto* b = rect->gameObject()->AddComponent<FinishAnimationBackground>();
        b->_elementTemplate = element;
        b->_upwards = upwards;
        b->_randomStart = true;
        b->_countStartElement = 8;
        b->_delay = 1.6f;
        b->_changeScale = 0.35f;
        b->_baseDurationMoveElement = 14.0f;
        b->_changeDurationMoveElement = 4.0f;
        return b;
    };
    // Both picture layers are added before the veil, since later siblings draw over earlier ones
    // and the veil has to cover them.
    FinishAnimationBackground* win = add("Win", kWinElement, true);
    FinishAnimationBackground* lose = add("Lose", kLoseElement, false);

    // The veil: the screen's own background over the pictures, lifted by Show.
    RectTransform* veil = Layer(layer->transform(), "Veil");
    Image* veilImage = shell_ui::AddImage(veil, "shell_bg");
    veilImage->raycastTarget = false;

    // The controller's fields are filled in right here, so they are in place when its Start runs
    // on the first frame.
    auto* controller = layer->gameObject()->AddComponent<AnimationBackgroundController>();
    controller->_win = win;
    controller->_lose = lose;
    controller->_panelImg = veilImage;
    controller->_duration = 2.5f;
    return controller;
}

}  // namespace bw
