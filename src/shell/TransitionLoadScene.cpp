/*
 * Colours and closes the transition screen. Awake gives the canvas the main camera; Start then
 * works out one tint and writes it to the listed images that still exist. PlayClosing is separate
 * and only fires the animator trigger.
 */
#include "shell/TransitionLoadScene.h"

#include <algorithm>

#include "characters/StateGame.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"

namespace bw {

TransitionLoadScene::TransitionLoadScene(std::vector<Image*> images, float blackout)
    : _blackout(blackout) {
    for (Image* image : images)
        _images.emplace_back(image);
}

Color TransitionLoadScene::Tint(Color c, float blackout) {
    // With blackout 0.1, a channel of 0.75 becomes 0.65 and one of 0.05 stops at 0 instead of
    // going negative.
    auto darken = [blackout](float v) { return std::clamp(v - blackout, 0.0f, 1.0f); };
    return {darken(c.r), darken(c.g), darken(c.b), c.a};
}

void TransitionLoadScene::Awake() {
    if (auto* canvas = gameObject()->GetComponent<Canvas>()) canvas->worldCamera = Camera::main();
}

void TransitionLoadScene::Start() {
    const auto opponent = StateGame::opponent();
    if (!opponent || !opponent->league) return;  // keep the authored colours
    const Color tint = Tint(opponent->league->color, _blackout);
    for (const Ref<Image>& ref : _images)
        if (Image* image = ref.Get()) image->color = tint;
}

bool TransitionLoadScene::PlayClosing() {
    Animator* animator = gameObject()->GetComponent<Animator>();
    if (!animator) return false;
    animator->SetTrigger("Play");
    return true;
}

}  // namespace bw
