/*
 * Owns the scene's objects and controls when its list may change. An object created during a walk
 * waits in pending_ until CommitPending appends it to objects_. Destruction is also deferred:
 * flags mark the victims, then ApplyDestroys runs their teardown hooks and frees them. Both end in
 * Changed(), because the hook, live and unstarted lists hold raw component pointers and positions
 * that must be rebuilt before the next walk.
 */
#include "platform/core/Scene.h"

#include <cassert>

namespace bw {

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() {
    DestroyAllNow();
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    // The parent's scene decides, not the one the call was made on, so the walk check and the list
    // below are both taken from home.
    Scene* home = parent ? parent->gameObject()->scene() : this;
    auto owned = std::make_unique<GameObject>(home, std::move(name));
    GameObject* raw = owned.get();
    // Appending to objects_ during a walk could reallocate the vector under the loop that reads
    // it.
    if (home->walking_ > 0)
        home->pending_.push_back(std::move(owned));
    else
        home->objects_.push_back(std::move(owned));
    home->Changed();
    // Passing false keeps the local values, so the child starts at its parent's origin rather than
    // the world's.
    if (parent) raw->transform()->SetParent(parent, false);
    return raw;
}

// Pending objects are searched too, so an object created during a walk can be found at once; a
// committed match wins over a pending one.
GameObject* Scene::Find(std::string_view name) const {
    for (const auto* list : {&objects_, &pending_})
        for (const auto& o : *list)
            if (!o->destroyPending() && o->activeInHierarchy() && o->name() == name) return o.get();
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) const {
    for (const auto* list : {&objects_, &pending_})
        for (const auto& o : *list)
            if (!o->destroyPending() && o->activeInHierarchy() && o->CompareTag(tag))
                return o.get();
    return nullptr;
}

void Scene::CommitPending() {
    assert(walking_ == 0 && "scene object list changed while it was walked");
    // Returning before Changed() spares the hook lists a rebuild when nothing joined.
    if (pending_.empty()) return;
    for (auto& o : pending_)
        objects_.push_back(std::move(o));
    pending_.clear();
    Changed();
}

void Scene::RebuildHooks() {
    // Walks never nest and never free components, so a list stays valid for the walk it was
    // built for even if a hook changes the scene meanwhile.
    assert(walking_ == 0);
    hooksStale_ = false;
    for (auto& list : hooked_)
        list.clear();
    unstarted_.clear();
    // Zeroing the stamps makes Live() rebuild as well, since its entries hold positions in the
    // lists just cleared.
    for (uint64_t& at : liveAt_)
        at = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
        const auto& components = objects_[i]->components_;
        for (size_t k = 0; k < components.size(); ++k) {
            Component* c = components[k].get();
            // Bit p selects list p: hooks_ of 5 (binary 101) puts the component in lists 0 and 2.
            for (int p = 0; p < 3; ++p)
                if (c->hooks_ & (1 << p)) hooked_[p].push_back(c);
            if (!c->started_)
                unstarted_.push_back({c, static_cast<uint32_t>(i), static_cast<uint32_t>(k)});
        }
    }
}

void Scene::DropStarted() {
    std::erase_if(unstarted_, [](const StartEntry& e) { return e.component->started_; });
}

void Scene::RebuildLive(int phase) {
    liveAt_[phase] = Component::wakeVersion_;
    const std::vector<Component*>& all = hooked_[phase];
    std::vector<LiveHook>& live = live_[phase];
    live.clear();
    for (size_t i = 0; i < all.size(); ++i) {
        Component* c = all[i];
        if (c->enabled_ && !c->destroyPending_ && c->gameObject_->activeInHierarchy_)
            live.push_back({c, static_cast<uint32_t>(i)});
    }
}

void Scene::ApplyDestroys() {
    assert(walking_ == 0 && "scene object list changed while it was walked");
    if (!hasDestroys_) return;
    // Cleared before any hook runs, so a Destroy call made inside one sets it again and earns
    // another pass.
    hasDestroys_ = false;
    // Let new objects join first so pending children of destroyed parents go with them.
    CommitPending();
    // Teardown hooks may destroy more; loop until nothing new is marked.
    bool again = true;
    while (again) {
        again = false;
        // Children that joined a parent after its Destroy call go with it.
        for (size_t i = 0; i < objects_.size(); ++i)
            if (objects_[i]->destroyPending_) MarkSubtree(objects_[i].get());
        // Indexes, not iterators: walking_ is 0 here, so an object created by a teardown hook is
        // appended straight to objects_ and may reallocate it.
        for (size_t i = 0; i < objects_.size(); ++i) {
            GameObject* o = objects_[i].get();
            for (size_t k = 0; k < o->components_.size(); ++k) {
                Component* c = o->components_[k].get();
                if (!(o->destroyPending_ || c->destroyPending_)) continue;
                c->destroyPending_ = true;
                // The flag drops before the call, so later passes over the same component don't
                // repeat the hook. awoken_ below works the same way.
                if (c->enableCalled_) {
                    c->enableCalled_ = false;
                    c->OnDisable();
                }
                if (c->awoken_) {
                    c->awoken_ = false;
                    c->OnDestroy();
                }
                RoutineScheduler::Instance().StopAll(c->Id());
            }
        }
        if (hasDestroys_) {
            hasDestroys_ = false;
            again = true;
        }
    }
    // Detach destroyed objects from living parents, then free them.
    for (auto& o : objects_) {
        if (!o->destroyPending_) {
            o->RemoveDestroyedComponents();
            continue;
        }
        Transform* parent = o->transform()->parent();
        // Without this a living parent would keep a dangling child pointer. A doomed parent needs
        // no such care, as it goes too.
        if (parent && !parent->gameObject()->destroyPending_)
            o->transform()->SetParent(nullptr, false);
    }
    std::erase_if(objects_,
                  [](const std::unique_ptr<GameObject>& o) { return o->destroyPending_; });
    Changed();
}

void Scene::MarkSubtree(GameObject* object) {
    for (Transform* child : object->transform()->children()) {
        GameObject* c = child->gameObject();
        // A child already marked is skipped with its subtree; ApplyDestroys calls this for each
        // marked object in its own list.
        if (c->destroyPending_) continue;
        c->destroyPending_ = true;
        c->scene()->hasDestroys_ = true;
        MarkSubtree(c);
    }
}

void Scene::DestroyAllNow() {
    // Ends any walk in progress, or the asserts in CommitPending and ApplyDestroys would trip.
    walking_ = 0;
    CommitPending();
    for (auto& o : objects_)
        o->destroyPending_ = true;
    hasDestroys_ = true;
    ApplyDestroys();
}

void Scene::MoveObjectTo(GameObject* object, Scene& target) {
    assert(walking_ == 0 && target.walking_ == 0);
    for (auto* list : {&objects_, &pending_}) {
        for (auto it = list->begin(); it != list->end(); ++it) {
            if (it->get() != object) continue;
            std::unique_ptr<GameObject> owned = std::move(*it);
            // Erasing invalidates the iterator, so the function returns from inside the loop once
            // the object has moved. Children follow by recursion and land after their parent in
            // the target list.
            list->erase(it);
            owned->scene_ = &target;
            target.objects_.push_back(std::move(owned));
            Changed();
            target.Changed();
            for (Transform* child : object->transform()->children())
                MoveObjectTo(child->gameObject(), target);
            return;
        }
    }
}

// Compares addresses only and never reads through the pointer, so it can be asked about an object
// that may already be freed.
bool Scene::ContainsObject(const GameObject* object) const {
    for (const auto* list : {&objects_, &pending_})
        for (const auto& o : *list)
            if (o.get() == object) return true;
    return false;
}

}  // namespace bw
