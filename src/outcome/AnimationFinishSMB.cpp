/*
 * Switches the animator's own object off as the state is left, if there is one.
 */
#include "outcome/AnimationFinishSMB.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace bw {

void AnimationFinishSMB::OnStateExit(Animator& animator, const AnimatorStateInfo&) {
    if (GameObject* object = animator.gameObject()) object->SetActive(false);
}

}  // namespace bw
