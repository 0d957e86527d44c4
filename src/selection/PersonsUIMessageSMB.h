// The selected character's portrait reacts to its own lines: "Good" with a good line, "Bad"
// with a bad one.
#pragma once

#include "platform/anim/StateMachineBehaviour.h"
#include "platform/core/Object.h"
#include "round/RoundTypes.h"

namespace bw {

class MessagesUI;

class PersonsUIMessageSMB : public StateMachineBehaviour {
  public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info) override;
    void AnimateMessage(ESent sentiment);

  private:
    Ref<Animator> _animator;
    Ref<MessagesUI> _messages;
};

}  // namespace bw
