/*
 * Turns a target that stays present for the reaction time into a press, then a release on the
 * following call.
 */
#include "app/ReactionTap.h"

#include "platform/core/Input.h"

namespace bw {

ReactionTap::Step ReactionTap::Tick(float dt, const Vec2* target) {
    if (down_) {
        // Lifts at the stored point, so a target that moved since the press does not shift the
        // release.
        Input::FeedPointerUp(at_);
        down_ = false;
        return Step::Released;
    }
    if (!target) {
        waited_ = 0.0f;
        return Step::None;
    }
    waited_ += dt;
    if (waited_ < reaction_) return Step::None;
    waited_ = 0.0f;
    at_ = *target;
    Input::FeedPointerDown(at_);
    down_ = true;
    return Step::Pressed;
}

}  // namespace bw
