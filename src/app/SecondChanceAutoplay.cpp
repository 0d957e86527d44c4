#include "app/SecondChanceAutoplay.h"

#include "avatar/SecondChance.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bw {

bool SecondChanceAutoplay::BeforeFrame(float dt) {
    auto* panel = FindObjectOfType<SecondChance>();
    if (!panel || !panel->isOpen()) {
        waited_ = 0.0f;
        if (down_) Input::FeedPointerUp(at_);
        down_ = false;
        return false;
    }
    if (down_) {
        Input::FeedPointerUp(at_);
        down_ = false;
        return true;
    }
    waited_ += dt;
    if (waited_ < kReactionSeconds) return true;
    Engine* engine = Engine::Current();
    GameObject* button = engine ? engine->Find(take_ ? "WatchBtn" : "SkipBtn") : nullptr;
    auto* rect = button ? button->GetComponent<RectTransform>() : nullptr;
    if (!rect) return true;
    const Rect r = rect->rect();
    at_ =
        Canvas::TransformToScreen(button->transform()).Apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    Input::FeedPointerDown(at_);
    down_ = true;
    waited_ = 0.0f;
    return true;
}

}  // namespace bw
