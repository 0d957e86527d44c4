/*
 * Aims a delayed tap at the advert's close button while it is enabled, and counts each release.
 */
#include "app/AdAutoplay.h"

#include "platform/services/AdNetwork.h"

namespace bw {

bool AdAutoplay::BeforeFrame(float dt) {
    AdScreenInfo info;
    const bool shown = AdNetwork::Current().ScreenShown(&info);
    Vec2 close;
    const Vec2* target = nullptr;
    if (shown && info.closeEnabled) {
        const Rect& r = info.closeButton;
        // The button's centre: x 100 with width 40 gives 120.
        close = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
        target = &close;
    }
    if (tap_.Tick(dt, target) == ReactionTap::Step::Released) {
        ++tapped_;
        return true;  // the tap's release, one frame after its press
    }
    return shown;
}

}  // namespace bw
