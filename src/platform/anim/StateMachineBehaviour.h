// Code attached to a state of an animator controller: told when its animator enters the state,
// on every animator tick while the state is current (the tick it was entered in included), and
// when the animator leaves it. Each animator gets its own instances (made by the factories the
// controller holds), so a behaviour may keep per-object fields.
#pragma once

#include <cstdint>
#include <string_view>

namespace bw {

class Animator;

struct AnimatorStateInfo {
    std::string_view name;
    uint32_t nameHash = 0;
    float normalizedTime = 0.0f;  // 1 per clip length played; keeps growing on loops
    float length = 0.0f;          // seconds
    bool loop = false;
    bool IsName(std::string_view n) const { return n == name; }
};

class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateUpdate(Animator&, const AnimatorStateInfo&) {}
    virtual void OnStateExit(Animator&, const AnimatorStateInfo&) {}
};

}  // namespace bw
