/*
 * Builds the tables that an Animator runs from. Parameters, states and transitions sit in three
 * vectors that only grow, and transitions and conditions refer to the other two by index. Names
 * are hashed when added, and lookups compare those hashes. They are resolved at once, so states
 * must be added before the transitions that name them, and parameters before the conditions that
 * test them. A bad name or duplicate is logged and the build goes on, with the builder handed back
 * still usable.
 */
#include "platform/anim/AnimatorController.h"

#include "platform/core/Log.h"

namespace bw {

// XORs in each byte, then multiplies, with unsigned arithmetic wrapping at 32 bits. Reading
// through unsigned char keeps bytes above 127 from being sign-extended into the upper bits. An
// empty name gives the starting value 2166136261.
uint32_t AnimatorController::Hash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

int AnimatorController::AddParameter(std::string name, AnimatorParameterType type,
                                     bool defaultValue) {
    // Taken before the name is moved into the table below.
    const uint32_t hash = Hash(name);
    // On a duplicate the first parameter stands, with its own type and default, and the caller
    // gets its index.
    if (const int existing = FindParameter(hash); existing >= 0) {
        Log::Error("AnimatorController " + name_ + ": parameter \"" + name + "\" added twice");
        return existing;
    }
    parameters_.push_back({std::move(name), hash, type, defaultValue});
    ++revision_;
    return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::AddBool(std::string name, bool defaultValue) {
    return AddParameter(std::move(name), AnimatorParameterType::Bool, defaultValue);
}

int AnimatorController::AddTrigger(std::string name) {
    return AddParameter(std::move(name), AnimatorParameterType::Trigger, false);
}

AnimatorController::StateBuilder AnimatorController::AddState(
    std::string name, std::shared_ptr<const AnimationClip> clip) {
    const uint32_t hash = Hash(name);
    if (FindStateByHash(hash) >= 0) {
        Log::Error("AnimatorController " + name_ + ": state \"" + name + "\" added twice");
        // Index -1 turns the builder's Speed and AddBehaviour into no-ops, so settings chained
        // onto a duplicate cannot change the first state.
        return {this, -1};
    }
    AnimatorState state;
    state.name = std::move(name);
    state.hash = hash;
    state.clip = std::move(clip);
    states_.push_back(std::move(state));
    ++revision_;
    if (defaultState_ < 0) defaultState_ = 0;
    return {this, static_cast<int>(states_.size()) - 1};
}

void AnimatorController::SetDefaultState(std::string_view name) {
    const int index = FindState(name);
    if (index < 0) {
        Log::Error("AnimatorController " + name_ + ": no state \"" + std::string(name) +
                   "\" to make the default");
        return;
    }
    defaultState_ = index;
    ++revision_;
}

int AnimatorController::FindState(std::string_view name) const {
    return FindStateByHash(Hash(name));
}

int AnimatorController::FindStateByHash(uint32_t hash) const {
    // A linear scan. AddState refuses a hash already present, so at most one state can match.
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(uint32_t hash) const {
    for (size_t i = 0; i < parameters_.size(); ++i)
        if (parameters_[i].hash == hash) return static_cast<int>(i);
    return -1;
}

AnimatorController::TransitionBuilder AnimatorController::AddTransitionIndex(int from, int to,
                                                                             bool valid) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.valid = valid && to >= 0;
    // Stored even when invalid, so that the builder returned below has a real entry to write to.
    transitions_.push_back(std::move(t));
    ++revision_;
    return {this, static_cast<int>(transitions_.size()) - 1};
}

AnimatorController::TransitionBuilder AnimatorController::AddTransition(std::string_view from,
                                                                        std::string_view to) {
    const int f = FindState(from), t = FindState(to);
    if (f < 0 || t < 0)
        Log::Error("AnimatorController " + name_ + ": transition " + std::string(from) + " -> " +
                   std::string(to) + " names an unknown state");
    // FindState reports an unknown name as -1, which is also kAnyState. Passing -2 instead keeps a
    // misspelt source state from turning into an Any State transition.
    return AddTransitionIndex(f < 0 ? -2 : f, t, f >= 0 && t >= 0);
}

AnimatorController::TransitionBuilder AnimatorController::AddAnyStateTransition(
    std::string_view to) {
    const int t = FindState(to);
    if (t < 0)
        Log::Error("AnimatorController " + name_ + ": transition Any State -> " + std::string(to) +
                   " names an unknown state");
    return AddTransitionIndex(kAnyState, t, t >= 0);
}

AnimatorController::StateBuilder& AnimatorController::StateBuilder::Speed(float speed) {
    if (index_ >= 0) {
        owner_->states_[static_cast<size_t>(index_)].speed = speed;
        ++owner_->revision_;
    }
    return *this;
}

// The pointer goes into a vector that may reallocate, so it holds only until the next transition
// is added. Builders therefore keep an index and call this afresh in each method.
AnimatorTransition* AnimatorController::TransitionBuilder::Get() {
    ++owner_->revision_;  // every caller changes the transition
    return &owner_->transitions_[static_cast<size_t>(index_)];
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::If(
    std::string_view parameter) {
    AnimatorTransition* t = Get();
    const int p = owner_->FindParameter(Hash(parameter));
    if (p < 0) {
        Log::Error("AnimatorController " + owner_->name_ + ": condition on unknown parameter \"" +
                   std::string(parameter) + "\"");
        // Nothing sets valid back to true, so conditions chained after this one cannot revive the
        // transition.
        t->valid = false;
        return *this;
    }
    t->conditions.push_back({p, AnimatorConditionMode::If});
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::IfNot(
    std::string_view parameter) {
    // If does the lookup and appends the condition, then its mode is flipped here. When the name
    // is unknown nothing was appended, and back() would be an earlier condition: in
    // If("A").IfNot("Missing") the valid check keeps the test on A from being inverted.
    If(parameter);
    AnimatorTransition* t = Get();
    if (!t->conditions.empty() && t->valid)
        t->conditions.back().mode = AnimatorConditionMode::IfNot;
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::When(
    std::string_view boolParameter, bool value) {
    return value ? If(boolParameter) : IfNot(boolParameter);
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::ExitTime(
    float normalizedTime) {
    // A second call replaces the exit time, whereas If and IfNot add one more condition each time.
    AnimatorTransition* t = Get();
    t->hasExitTime = true;
    t->exitTime = normalizedTime;
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::Duration(
    float seconds) {
    Get()->duration = seconds;
    return *this;
}

AnimatorController::TransitionBuilder& AnimatorController::TransitionBuilder::CanTransitionToSelf(
    bool allow) {
    Get()->canTransitionToSelf = allow;
    return *this;
}

}  // namespace bw
