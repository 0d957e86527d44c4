// The hook on the closing animation's last state: entering it performs the scene change,
// reading the destination only now so a later request before the end still wins.
#pragma once

#include "platform/anim/StateMachineBehaviour.h"

namespace bw {

class LoadSceneSMB : public StateMachineBehaviour {
  public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info) override;
};

}  // namespace bw
