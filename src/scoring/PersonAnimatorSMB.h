// Makes a portrait react: on the state that carries it, a like or a dislike that has just
// landed on the portrait's character fires "Like" or "Dislike".
#pragma once

#include <cstdint>

#include "platform/anim/Animator.h"
#include "platform/anim/StateMachineBehaviour.h"

namespace bw {

class PersonSO;

class PersonAnimatorSMB : public StateMachineBehaviour {
  public:
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& info) override;
    void OnStateUpdate(Animator& animator, const AnimatorStateInfo& info) override;

  private:
    PersonSO* _person = nullptr;
    uint32_t _like = Animator::StringToHash("Like");
    uint32_t _dislike = Animator::StringToHash("Dislike");
};

}  // namespace bw
