/*
 * Caches the portrait's rect transform and animator when the component wakes, and lets Equal slide
 * its portrait to height zero over one second.
 */
#include "outcome/AStateOpponentFinish.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace bw {

void AStateOpponentFinish::Awake() {
    _rect = RectTransform::Of(gameObject());
    _animator = gameObject()->GetComponent<Animator>();
}

void Equal::Animate() {
    if (RectTransform* rect = _rect.Get()) Tweens::MoveY(rect->transform(), 0.0f, 1.0f);
}

}  // namespace bw
