#include "app/AdAutoplay.h"

#include "platform/core/Input.h"
#include "platform/services/AdNetwork.h"

namespace bw {

bool AdAutoplay::BeforeFrame(float dt) {
    if (down_) {
        // The tap's release, one frame after its press.
        Input::FeedPointerUp(at_);
        down_ = false;
        ++tapped_;
        return true;
    }
    AdScreenInfo info;
    if (!AdNetwork::Current().ScreenShown(&info)) {
        waited_ = 0.0f;
        return false;
    }
    if (!info.closeEnabled) {
        waited_ = 0.0f;
        return true;
    }
    waited_ += dt;
    if (waited_ < kReactionSeconds) return true;
    waited_ = 0.0f;
    const Rect& r = info.closeButton;
    at_ = {r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    Input::FeedPointerDown(at_);
    down_ = true;
    return true;
}

}  // namespace bw
