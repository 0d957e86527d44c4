// A loaded scene: the objects it owns, in creation order. Objects created while the engine
// walks the list wait in a pending list and join at the next frame boundary; changing the list
// itself during a walk trips an assert.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace bw {

class Scene {
  public:
    Scene(int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }

    // Creates an active object at the origin, optionally under a parent (of any scene: the
    // child joins the parent's scene).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);

    // Committed objects, in creation order (roots and children alike).
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    size_t ObjectCount() const { return objects_.size() + pending_.size(); }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const;
    GameObject* Find(std::string_view name) const;
    // The first active object carrying the tag.
    GameObject* FindWithTag(std::string_view tag) const;

  private:
    friend class Engine;
    friend class GameObject;
    friend class RegistryHub;
    void CommitPending();
    // Destroys objects marked for destruction (and their subtrees); runs OnDisable/OnDestroy.
    void ApplyDestroys();
    // Marks the children of a marked object that joined it after its Destroy call.
    static void MarkSubtree(GameObject* object);
    void DestroyAllNow();
    // Moves an object (and children) into another scene's list, e.g. the persistent scene.
    void MoveObjectTo(GameObject* object, Scene& target);
    bool ContainsObject(const GameObject* object) const;
    // The object list or a component list changed: the hook lists are rebuilt before the
    // next walk, and the next Start walk runs.
    void Changed() {
        hooksStale_ = true;
        Component::startsPending_ = true;
    }
    // The components of committed objects that override a phase's hook, in walk order
    // (object creation order, then component order). Index: 0 FixedUpdate, 1 Update,
    // 2 LateUpdate.
    const std::vector<Component*>& Hooked(int phase) {
        if (hooksStale_) RebuildHooks();
        return hooked_[phase];
    }
    void RebuildHooks();
    // Of those, the ones that were enabled, active and not marked for destruction when the
    // list was made (again after Component::wakeVersion_ moved), each with its place in
    // Hooked(phase): a walk over them calls what a walk over every one calls, as long as
    // nothing wakes meanwhile.
    struct LiveHook {
        Component* component;
        uint32_t at;
    };
    const std::vector<LiveHook>& Live(int phase) {
        if (hooksStale_) RebuildHooks();
        if (liveAt_[phase] != Component::wakeVersion_) RebuildLive(phase);
        return live_[phase];
    }
    void RebuildLive(int phase);
    // The components of committed objects that had not started when the hook lists were made,
    // in walk order, each with its object's place in objects_ and its own on the object: the
    // Start walk looks only at these. Components never turn unstarted again, and any other
    // addition makes the lists stale, so nothing that could start is missing.
    struct StartEntry {
        Component* component;
        uint32_t object;
        uint32_t index;
    };
    const std::vector<StartEntry>& Unstarted() {
        if (hooksStale_) RebuildHooks();
        return unstarted_;
    }
    // Forgets the listed components that have started since (by the walk, or by physics
    // before a first contact).
    void DropStarted();

    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<std::unique_ptr<GameObject>> pending_;
    int walking_ = 0;
    bool hasDestroys_ = false;
    bool hooksStale_ = true;
    std::vector<Component*> hooked_[3];
    std::vector<LiveHook> live_[3];
    std::vector<StartEntry> unstarted_;
    uint64_t liveAt_[3] = {0, 0, 0};  // Component::wakeVersion_ when live_ was made; 0: stale
};

template <class T>
T* Scene::FindObjectOfType(bool includeInactive) const {
    for (const auto* list : {&objects_, &pending_})
        for (const auto& o : *list) {
            if (o->destroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
            if (auto* c = o->template GetComponent<T>()) return c;
        }
    return nullptr;
}

template <class T>
void Scene::FindObjectsOfType(std::vector<T*>& out, bool includeInactive) const {
    for (const auto* list : {&objects_, &pending_})
        for (const auto& o : *list) {
            if (o->destroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
            for (const auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        }
}

}  // namespace bw
