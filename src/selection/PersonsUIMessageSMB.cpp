#include "selection/PersonsUIMessageSMB.h"

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "selection/MessagesUI.h"

namespace bw {

void PersonsUIMessageSMB::OnStateEnter(Animator& animator, const AnimatorStateInfo&) {
    _animator = &animator;
    if (!_messages.Get()) _messages = FindObjectOfType<MessagesUI>();
    MessagesUI* messages = _messages.Get();
    if (!messages) return;
    // A plain pointer is safe here: the behaviour lives as long as its animator, and the
    // callback checks the animator first.
    Ref<Animator> owner(&animator);
    PersonsUIMessageSMB* self = this;
    messages->OnShowMessage = [owner, self](ESent sentiment) {
        if (owner.Get()) self->AnimateMessage(sentiment);
    };
}

void PersonsUIMessageSMB::AnimateMessage(ESent sentiment) {
    if (Animator* animator = _animator.Get())
        animator->SetTrigger(sentiment == ESent::Good ? "Good" : "Bad");
}

}  // namespace bw
