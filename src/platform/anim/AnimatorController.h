// The authored state machine an Animator runs: parameters (bools and triggers), states (each
// with an optional clip, a speed and behaviour factories), the default state (the first added
// unless set), and transitions from a state or from Any State. A transition fires when every
// condition holds and, if it has an exit time, once the state's normalised time reached it
// (on a looping state, an exit time below 1 is met each time the playhead passes it in a
// loop). Any State transitions are tried first, then the current state's, each list in the
// order added; the first that passes fires. Firing consumes the triggers it tested. Duration is
// accepted for authoring but transitions are instant: the next state's first pose shows at once.
//
// A controller is built once and shared (std::shared_ptr<const AnimatorController>):
//
//   auto c = std::make_shared<AnimatorController>("Portrait");
//   c->AddTrigger("Like");
//   c->AddState("Idle", idleClip).AddBehaviour<PersonAnimatorSMB>();
//   c->AddState("Joy", joyClip);
//   c->AddTransition("Idle", "Joy").If("Like");
//   c->AddTransition("Joy", "Idle").ExitTime(1.0f);
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/StateMachineBehaviour.h"

namespace bw {

enum class AnimatorParameterType { Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot };  // true (or set), false (or not set)

struct AnimatorParameter {
    std::string name;
    uint32_t hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultValue = false;
};

struct AnimatorCondition {
    int parameter = -1;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
};

struct AnimatorTransition {
    int from = -1;  // kAnyState
    int to = -1;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool canTransitionToSelf = true;  // Any State only: may re-enter the current state
    bool valid = true;                // false when authored with an unknown name: never fires
};

using BehaviourFactory = std::function<std::unique_ptr<StateMachineBehaviour>()>;

struct AnimatorState {
    std::string name;
    uint32_t hash = 0;
    std::shared_ptr<const AnimationClip> clip;  // none: a 1 s state that animates nothing
    float speed = 1.0f;
    std::vector<BehaviourFactory> behaviours;
};

class AnimatorController {
  public:
    static constexpr int kAnyState = -1;

    class StateBuilder {
      public:
        StateBuilder(AnimatorController* owner, int index) : owner_(owner), index_(index) {}
        StateBuilder& Speed(float speed);
        // Each animator using the controller gets its own T built from copies of `args`.
        template <class T, class... Args>
        StateBuilder& AddBehaviour(Args... args) {
            if (index_ >= 0) {
                owner_->states_[static_cast<size_t>(index_)].behaviours.push_back(
                    [... a = std::move(args)]() { return std::make_unique<T>(a...); });
                ++owner_->revision_;
            }
            return *this;
        }
        int index() const { return index_; }

      private:
        AnimatorController* owner_;
        int index_;
    };

    class TransitionBuilder {
      public:
        TransitionBuilder(AnimatorController* owner, int index) : owner_(owner), index_(index) {}
        // A set trigger, or a bool that is true.
        TransitionBuilder& If(std::string_view parameter);
        TransitionBuilder& IfNot(std::string_view parameter);
        TransitionBuilder& When(std::string_view boolParameter, bool value);
        TransitionBuilder& ExitTime(float normalizedTime);
        TransitionBuilder& Duration(float seconds);
        TransitionBuilder& CanTransitionToSelf(bool allow);

      private:
        AnimatorTransition* Get();
        AnimatorController* owner_;
        int index_;
    };

    explicit AnimatorController(std::string name = {}) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    int AddBool(std::string name, bool defaultValue = false);
    int AddTrigger(std::string name);
    StateBuilder AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr);
    // Logs an error and does nothing for an unknown name.
    void SetDefaultState(std::string_view name);
    // Unknown state names log an error; the transition is kept but never fires.
    TransitionBuilder AddTransition(std::string_view from, std::string_view to);
    TransitionBuilder AddAnyStateTransition(std::string_view to);

    int FindState(std::string_view name) const;
    int FindStateByHash(uint32_t hash) const;
    int FindParameter(uint32_t hash) const;

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    int defaultState() const { return defaultState_; }
    // Moves with every change made through the builders, so an animator's cached facts about
    // the controller (which transitions could fire) know when to look again.
    uint32_t revision() const { return revision_; }

    // The hash animators use for names of states and parameters (FNV-1a, 32 bits).
    static uint32_t Hash(std::string_view name);

  private:
    int AddParameter(std::string name, AnimatorParameterType type, bool defaultValue);
    TransitionBuilder AddTransitionIndex(int from, int to, bool valid);

    std::string name_;
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::vector<AnimatorTransition> transitions_;
    int defaultState_ = -1;
    uint32_t revision_ = 0;
};

}  // namespace bw
