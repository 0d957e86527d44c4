/*
 * Each frame, finds the open panel's button by name, as take_ chooses, and passes its centre in
 * screen coordinates to tap_.
 */
#include "app/SecondChanceAutoplay.h"

#include "avatar/SecondChance.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bw {

bool SecondChanceAutoplay::BeforeFrame(float dt) {
    auto* panel = Registry<SecondChance>::First();
    const bool open = panel && panel->isOpen();
    Vec2 centre;
    const Vec2* target = nullptr;
    if (open) {
        Engine* engine = Engine::Current();
        GameObject* button = engine ? engine->Find(take_ ? "WatchBtn" : "SkipBtn") : nullptr;
        if (auto* rect = button ? button->GetComponent<RectTransform>() : nullptr) {
            const Rect r = rect->rect();
            centre = Canvas::TransformToScreen(button->transform())
                         .Apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
            target = &centre;
        }
    }
    // Ticked on every call, with a null target when the panel is closed or the button was not
    // found; in the latter case the result is still true.
    tap_.Tick(dt, target);
    return open;
}

}  // namespace bw
