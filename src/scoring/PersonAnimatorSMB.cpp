/*
 * While its state runs, it polls two flags on the portrait's character and turns them into
 * animator triggers.
 */
#include "scoring/PersonAnimatorSMB.h"

#include "characters/PersonSO.h"
#include "platform/core/GameObject.h"
#include "selection/PersonUI.h"

namespace bw {

void PersonAnimatorSMB::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
    auto* portrait = animator.gameObject()->GetComponent<PersonUI>();
    // Looked up on entry only, so a character changed on the portrait is noticed at the next
    // entry.
    _person = portrait ? portrait->person() : nullptr;
}

void PersonAnimatorSMB::OnStateUpdate(Animator& animator, const AnimatorStateInfo&) {
    if (!_person) return;
    if (_person->playLike) {
        // Clearing the flag makes it fire once, however often it was set since the last update.
        _person->playLike = false;
        animator.SetTrigger(_like);
    }
    if (_person->playDislike) {
        _person->playDislike = false;
        animator.SetTrigger(_dislike);
    }
}

}  // namespace bw
