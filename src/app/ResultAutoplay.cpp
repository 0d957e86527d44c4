/*
 * Picks the claim button to tap on the result screen and hands its centre, in screen coordinates,
 * to tap_, which decides when the tap happens. While a claim is under way or no button is usable,
 * tap_ is still ticked, but with a null target.
 */
#include "app/ResultAutoplay.h"

#include "outcome/ResultUI.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bw {

namespace {
bool Usable(const Button* button) {
    return button && button->gameObject()->activeInHierarchy() && button->interactable();
}
}  // namespace

bool ResultAutoplay::BeforeFrame(float dt) {
    // Asked before every frame, the round's too: the registry, not a scan of the scene.
    const RewardBtnsUI* buttons = Registry<RewardBtnsUI>::First();
    Button* pick = nullptr;
    if (buttons && !buttons->claiming()) {
        if (Usable(buttons->failBtn()))
            pick = buttons->failBtn();
        else if (triple_ && Usable(buttons->rewardX2Btn()))
            pick = buttons->rewardX2Btn();
        else if (Usable(buttons->rewardBtn()))
            pick = buttons->rewardBtn();
    }
    Vec2 centre;
    const Vec2* target = nullptr;
    if (pick) {
        const Rect r = pick->gameObject()->GetComponent<RectTransform>()->rect();
        centre = Canvas::TransformToScreen(pick->transform())
                     .Apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
        target = &centre;
    }
    // Tick stands first so that it runs every frame: with pick on the left, || would skip it
    // whenever a button is up.
    return tap_.Tick(dt, target) != ReactionTap::Step::None || pick;
}

}  // namespace bw
