// A state hook for one-shot animations: when its animator leaves the state, the animator's own
// object is switched off, so an effect that has played out disappears by itself.
#pragma once

#include "platform/anim/StateMachineBehaviour.h"

namespace bw {

class AnimationFinishSMB : public StateMachineBehaviour {
  public:
    void OnStateExit(Animator& animator, const AnimatorStateInfo& info) override;
};

}  // namespace bw
