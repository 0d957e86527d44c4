// Runs an AnimatorController on its object: keeps the parameter values and the current state,
// plays the state's clip onto the object and its children, and calls the state behaviours.
//
// Each tick (InstallAnimators runs them in the engine's Animators phase, after routines and
// before tweens):
//   - the first tick enters the default state: OnStateEnter, its first pose, OnStateUpdate;
//   - later ticks advance the playhead by the tick's delta × speed × the state's speed, fire the
//     clip events passed, then try the transitions; one that fires runs OnStateExit of the old
//     state and OnStateEnter of the new one, whose playhead starts at 0;
//   - the current state's pose is applied, then its OnStateUpdate runs.
// At most one transition fires per tick. Normal animators tick on scaled time and stand still
// (no transitions, no hooks) while the time scale is 0; UnscaledTime animators always run.
// A clip writes only the properties it has tracks for; other properties keep their values.
//
// Deactivating the object (or disabling the animator) forgets the state and resets the
// parameters to their defaults, so it starts afresh from the default state when re-enabled,
// unless keepStateOnDisable is set. Ticking allocates nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace bw {

class CanvasGroup;
class Engine;
class GameObject;
class Graphic;
class Image;
class SpriteRenderer;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
  public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    float speed = 1.0f;
    bool keepStateOnDisable = false;

    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    static uint32_t StringToHash(std::string_view name) { return AnimatorController::Hash(name); }

    // Unknown names (or the wrong kind of parameter) log one warning per name and do nothing.
    void SetTrigger(std::string_view name);
    void SetTrigger(uint32_t hash);
    void ResetTrigger(std::string_view name);
    void ResetTrigger(uint32_t hash);
    void SetBool(std::string_view name, bool value);
    void SetBool(uint32_t hash, bool value);
    // SetBool(name, value) for a caller that hashed the name once (StringToHash(name)): the
    // name is only for the warning.
    void SetBool(uint32_t hash, std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    bool GetBool(uint32_t hash) const;
    // Whether a trigger is set and waiting for a transition to use it.
    bool IsTriggerSet(std::string_view name) const;
    bool HasParameter(std::string_view name) const;
    // Goes up whenever a parameter's value changes or the values are reset: a caller that saw
    // it unchanged since its own write knows every value still stands as it left them.
    uint64_t valuesVersion() const { return valuesVersion_; }

    bool IsInState(std::string_view name) const;
    bool hasState() const { return current_ >= 0; }
    std::string_view currentStateName() const;
    // Clip lengths played in the current state (1 = once through).
    float normalizedTime() const;
    float stateTime() const { return time_; }

    // Jumps to a state at a normalised time: exit and enter hooks run as for a transition.
    // Called from a hook or clip event it takes effect when the tick ends.
    void Play(std::string_view state, float normalizedTime = 0.0f);
    // Resolves the clips' paths again (after children were added or renamed).
    void Rebind() { bound_ = false; }

    // One tick of `dt` seconds; the engine system calls it, tests may too.
    void Tick(float dt);

    // The first behaviour of type T on any state of this animator.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }

    // Ticks every live animator with the delta of its update mode.
    static void TickAll(float scaledDelta, float unscaledDelta);
    static size_t LiveCount();

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Binding {
        Ref<GameObject> target;
        Ref<Graphic> graphic;
        Ref<SpriteRenderer> sprite;
        Ref<CanvasGroup> group;
        Ref<Image> image;
    };
    // What a tick needs of a binding, kept beside it: the track's shape and raw pointers to
    // what it writes, taken from the refs again whenever an object has gone away since
    // (ObjectReleases), so a steady tick reads no refs.
    struct Target {
        AnimatedProperty property = AnimatedProperty::LocalPositionX;
        bool constant = false;  // every key holds `value`, bit for bit: no need to evaluate
        uint32_t key = 0;       // where the last evaluation found the time among the keys
        float value = 0.0f;
        GameObject* object = nullptr;
        Transform* transform = nullptr;
        float* field = nullptr;  // the colour channel, group alpha or fill amount written
    };
    struct Range {
        uint32_t first = 0;
        uint32_t count = 0;
    };

    void Bind();
    void ResetState();
    void Enter(int state, float time);
    void Exit();
    void Apply(int state, float time);
    void FireEvents(int state, float from, float to);
    void CallUpdate();
    AnimatorStateInfo Info(int state) const;
    float Length(int state) const;
    const AnimatorTransition* FindTransition(float prevNormalized, float normalized);
    bool ConditionsHold(const AnimatorTransition& t) const;
    void SetValue(size_t parameter, uint8_t value);
    void ResolveTargets();
    int Parameter(uint32_t hash, AnimatorParameterType type, std::string_view name = {}) const;
    void PlayIndex(int state, float normalizedTime);
    void ApplyPending();

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<uint8_t> values_;
    std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours_;
    std::vector<Range> behaviourRanges_;  // per state
    std::vector<Binding> bindings_;
    std::vector<Target> targets_;       // one per binding
    uint64_t resolvedAt_ = 0;           // ObjectReleases::count() when targets_ were resolved
    std::vector<Range> bindingRanges_;  // per state
    mutable std::vector<uint32_t> warned_;
    int current_ = -1;
    float time_ = 0.0f;
    bool bound_ = false;
    bool ticking_ = false;
    bool resetPending_ = false;
    int pendingPlay_ = -1;
    float pendingPlayTime_ = 0.0f;
    std::shared_ptr<const AnimatorController> pendingController_;
    bool controllerPending_ = false;
    // Bumped by every change of a parameter's value.
    uint64_t valuesVersion_ = 0;
    // After a search that found nothing: while the state, the parameters and the controller
    // stay as they were, no transition can fire before the normalised time reaches
    // quietBelow_ (the earliest exit time among those whose conditions hold).
    int quietState_ = -1;
    uint64_t quietValues_ = 0;
    uint32_t quietRevision_ = 0;
    float quietBelow_ = 0.0f;

    static inline std::vector<Animator*> live_;
    static inline bool tickingAll_ = false;
    static inline bool liveHoles_ = false;  // live_ holds nulls left by disables during TickAll
};

// Registers the Animators phase system that ticks every animator once per frame.
void InstallAnimators(Engine& engine);

}  // namespace bw
