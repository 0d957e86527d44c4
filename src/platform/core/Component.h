// Base of every behaviour attached to a scene object. The engine calls the hooks below; each
// comment says when. Hooks run on the main thread only.
#pragma once

#include <cstdint>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace bw {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

// Something a canvas's layout pass reads changed at `t` (its rectangle, a label's size, a UI
// component going live or not, its object's activity): the UI marks the live canvases on `t` and
// above, so only their passes run again (platform/ui/Canvas.cpp).
void UiChangedAt(const Transform* t);
// `t` is about to move or has just moved in the hierarchy: marks the chain above it as
// UiChangedAt does, starting afresh since what lies above it changes.
void UiHierarchyChanged(const Transform* t);

class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    // Marked by Destroy; gone at the end of the frame.
    bool destroyPending() const { return destroyPending_; }
    // The kind of component an engine walk needs to tell apart every frame, known without a
    // dynamic_cast.
    enum class Family : uint8_t { Other, Ui, Canvas };
    Family family() const { return family_; }
    // Changes whenever a UI or canvas component's state is refreshed (its object's activity
    // changed, or it was enabled or disabled), disabled ones included: the canvas layout
    // compares it instead of looking at every object again.
    static uint64_t uiStateVersion() { return uiStateVersion_; }

    bool enabled() const { return enabled_; }
    // Enabling runs OnEnable (and Awake first, if the object is active and it never ran);
    // disabling runs OnDisable. Routines keep running: only deactivation stops them.
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // The per-frame hooks a component type overrides, so the frame walks only the components
    // that have something to do in a phase. Found where the type is known (AddComponent):
    // naming an inherited, non-overridden hook through the type gives a pointer of the base's
    // type, `void (Component::*)()`; an override anywhere on the way down (in the type or an
    // intermediate base) gives another type. An override declared protected or private cannot
    // be named from here, and the requires-expression then fails: such a type counts as
    // overriding, which is always safe (calling an empty hook changes nothing).
    enum Hook : uint8_t { kFixedUpdateHook = 1, kUpdateHook = 2, kLateUpdateHook = 4 };
    static constexpr uint8_t kAllHooks = kFixedUpdateHook | kUpdateHook | kLateUpdateHook;
    template <class T>
    static constexpr uint8_t HooksOf();
    uint8_t hooks() const { return hooks_; }
    // The same for the contact and trigger hooks, one bit per phase (the physics dispatch skips
    // a started component without the hook it would call).
    enum ContactHook : uint8_t {
        kCollisionEnterHook = 1,
        kCollisionStayHook = 2,
        kCollisionExitHook = 4,
        kTriggerEnterHook = 8,
        kTriggerStayHook = 16,
        kTriggerExitHook = 32
    };
    static constexpr uint8_t kAllContactHooks = 63;
    template <class T>
    static constexpr uint8_t ContactHooksOf();
    uint8_t contactHooks() const { return contactHooks_; }

    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle& handle);
    void StopAllCoroutines();

  protected:
    Family family_ = Family::Other;  // set by the constructors of the families' bases

    // Once, when the component is created on an active object, or when its object first
    // becomes active. Other components of the object may not have woken yet.
    virtual void Awake() {}
    // After Awake, and whenever the component or its object is re-enabled.
    virtual void OnEnable() {}
    // Once, at the start of the first frame in which the component is enabled, before its
    // first Update.
    virtual void Start() {}
    // Every frame while enabled and active.
    virtual void Update() {}
    // Every frame after all Updates, routines, animators and tweens.
    virtual void LateUpdate() {}
    // Every physics step, before the world steps.
    virtual void FixedUpdate() {}
    // After a physics step, for contacts that began, continue, or ended on this object.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    // After a physics step, for trigger overlaps of this object with another collider.
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    // When the component or its object is disabled, and before OnDestroy.
    virtual void OnDisable() {}
    // When the deferred destroy of the component or its object is applied, at frame end.
    virtual void OnDestroy() {}

  private:
    friend class GameObject;
    friend class Engine;
    friend class PhysicsDispatch;
    friend class Scene;
    friend class RegistryHub;

    void RunAwake();
    void RefreshEnabledState();  // calls OnEnable/OnDisable to match the effective state

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran last (not OnDisable)
    bool destroyPending_ = false;
    bool registered_ = false;                  // listed by RegistryHub since its Awake
    uint8_t hooks_ = kAllHooks;                // AddComponent narrows it to what the type overrides
    uint8_t contactHooks_ = kAllContactHooks;  // likewise
    static inline uint64_t uiStateVersion_ = 0;

    // Set whenever a component may have become ready to start (created, enabled, activated,
    // joined a scene); the frame's Start walk runs only then and clears it first.
    static inline bool startsPending_ = true;
    // Bumped whenever a component with a per-frame hook may have become able to run it:
    // enabled, or its object's activity turned on. The scenes' lists of live components are
    // good until then.
    static inline uint64_t wakeVersion_ = 1;
    template <class List>
    static void Woke(const List& components) {
        for (const auto& c : components)
            if (c->hooks_ != 0) {
                ++wakeVersion_;
                return;
            }
    }
};

template <class T>
constexpr uint8_t Component::HooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    using Base = void (Component::*)();
    uint8_t hooks = kAllHooks;
    if constexpr (requires { &T::FixedUpdate; })
        if (std::is_same_v<decltype(&T::FixedUpdate), Base>) hooks &= ~kFixedUpdateHook;
    if constexpr (requires { &T::Update; })
        if (std::is_same_v<decltype(&T::Update), Base>) hooks &= ~kUpdateHook;
    if constexpr (requires { &T::LateUpdate; })
        if (std::is_same_v<decltype(&T::LateUpdate), Base>) hooks &= ~kLateUpdateHook;
    return hooks;
}

template <class T>
constexpr uint8_t Component::ContactHooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    using OnCollision = void (Component::*)(const Collision2D&);
    using OnTrigger = void (Component::*)(Collider2D&);
    uint8_t hooks = kAllContactHooks;
    if constexpr (requires { &T::OnCollisionEnter2D; })
        if (std::is_same_v<decltype(&T::OnCollisionEnter2D), OnCollision>)
            hooks &= ~kCollisionEnterHook;
    if constexpr (requires { &T::OnCollisionStay2D; })
        if (std::is_same_v<decltype(&T::OnCollisionStay2D), OnCollision>)
            hooks &= ~kCollisionStayHook;
    if constexpr (requires { &T::OnCollisionExit2D; })
        if (std::is_same_v<decltype(&T::OnCollisionExit2D), OnCollision>)
            hooks &= ~kCollisionExitHook;
    if constexpr (requires { &T::OnTriggerEnter2D; })
        if (std::is_same_v<decltype(&T::OnTriggerEnter2D), OnTrigger>) hooks &= ~kTriggerEnterHook;
    if constexpr (requires { &T::OnTriggerStay2D; })
        if (std::is_same_v<decltype(&T::OnTriggerStay2D), OnTrigger>) hooks &= ~kTriggerStayHook;
    if constexpr (requires { &T::OnTriggerExit2D; })
        if (std::is_same_v<decltype(&T::OnTriggerExit2D), OnTrigger>) hooks &= ~kTriggerExitHook;
    return hooks;
}

}  // namespace bw
