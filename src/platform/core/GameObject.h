// A scene object: name, tag, layer, active flag, transform and the components it owns.
// Objects are created through a Scene (or Instantiate) and destroyed with Destroy, which is
// applied at the end of the frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Tag.h"
#include "platform/core/Transform.h"

namespace bw {

class Scene;

class GameObject : public Object {
  public:
    GameObject(Scene* scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string_view name) { name_.assign(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string_view tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // The interned tag: compares without reading the name.
    bool CompareTag(Tag tag) const { return tagId_ == tag; }
    Tag tagId() const { return tagId_; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    Transform* transform() const { return transform_.get(); }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    // Kept current by SetActive and by reparenting (of this object or an ancestor), so asking
    // costs nothing.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating runs OnDisable on the enabled components of this object and its children
    // and stops their routines; activating runs Awake (first time) and OnEnable.
    void SetActive(bool active);

    bool destroyPending() const { return destroyPending_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        static constexpr uint8_t kHooks = Component::HooksOf<T>();
        raw->hooks_ = kHooks;
        static constexpr uint8_t kContactHooks = Component::ContactHooksOf<T>();
        raw->contactHooks_ = kContactHooks;
        Attach(std::move(owned));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // While a batch is open, created components wait; ending the last batch wakes them in
    // creation order. Scene loads and template instantiation run inside one, so Awake sees
    // the whole scene or template already built. Ending is an explicit call, never a
    // destructor, so an exception from Awake reaches the caller; a throwing Awake closes every
    // open batch and drops the rest of its components unwoken.
    static void BeginAwakeBatch();
    static void EndAwakeBatch();
    // Closes one batch without waking anything (a build that failed part way). Closing the
    // last one forgets the waiting components.
    static void AbandonAwakeBatch();
    static int awakeBatchDepth() { return batchDepth_; }
    // A batch is open or still waking its components.
    static bool awakeBatchPending() { return batchDepth_ > 0 || !batch_.empty(); }

  private:
    friend class Scene;
    friend class Engine;
    friend class Component;
    friend class Transform;
    void Attach(std::unique_ptr<Component> component);
    // Recomputes the cached activity of this object and its subtree from the parent's.
    void RefreshActiveInHierarchy();
    void PropagateActive();  // Awake/OnEnable/OnDisable for the subtree after a change
    void RemoveDestroyedComponents();

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    Tag tagId_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;

    static inline int batchDepth_ = 0;
    static inline std::vector<Ref<GameObject>> batch_;
    bool inBatch_ = false;
};

// Opens an awake batch; End() wakes its components. Leaving the scope without End() (an
// exception while building) only closes the batch: no hook runs while the stack unwinds.
class AwakeBatch {
  public:
    AwakeBatch() { GameObject::BeginAwakeBatch(); }
    ~AwakeBatch();
    void End();
    AwakeBatch(const AwakeBatch&) = delete;
    AwakeBatch& operator=(const AwakeBatch&) = delete;

  private:
    bool open_ = true;
    int depth_ = GameObject::awakeBatchDepth();  // the depth this batch opened at
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending_) out.push_back(t);
    for (Transform* child : transform_->children())
        child->gameObject()->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (Transform* t = transform_.get(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace bw
