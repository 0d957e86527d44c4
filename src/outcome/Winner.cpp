/*
 * Chains the cheer to the end of the tween through a Ref, so an animator gone by then is skipped;
 * without a rect nothing runs.
 */
#include "outcome/Winner.h"

#include "platform/anim/Animator.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"

namespace bw {

void Winner::Animate() {
    RectTransform* rect = _rect.Get();
    if (!rect) return;
    Ref<Animator> animator = _animator;
    Tweens::Scale(rect->transform(), Vec3{kScale, kScale, 1.0f}, kDuration).OnComplete([animator] {
        if (Animator* a = animator.Get()) a->SetTrigger("Winner");
    });
}

}  // namespace bw
