#include "platform/core/GameObject.h"

#include "platform/core/Registry.h"
#include "platform/core/Scene.h"

namespace bw {

GameObject::GameObject(Scene* scene, std::string name)
    : scene_(scene), name_(std::move(name)), transform_(std::make_unique<Transform>(this)) {}

GameObject::~GameObject() {
    // Components go first: their destructors may still read the transform.
    components_.clear();
    TagRegistry::Freed(this, tagId_);
}

void GameObject::SetTag(std::string_view tag) {
    tag_.assign(tag);
    const Tag to = Tag::Of(tag);
    if (to == tagId_) return;
    TagRegistry::Tagged(this, tagId_, to);
    tagId_ = to;
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_->parent();
    const bool was = activeInHierarchy_;
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    // Only turning on can make a component ready to start: a reparent that keeps the object
    // active leaves the Start walk asleep.
    if (activeInHierarchy_ && !was) {
        Component::startsPending_ = true;
        Component::Woke(components_);
    }
    for (Transform* child : transform_->children())
        child->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    components_.push_back(std::move(component));
    if (scene_) scene_->Changed();
    if (batchDepth_ > 0) {
        if (!inBatch_) {
            inBatch_ = true;
            batch_.push_back(Ref<GameObject>(this));
        }
        return;
    }
    if (activeInHierarchy()) {
        c->RunAwake();
        c->RefreshEnabledState();
    }
}

void GameObject::BeginAwakeBatch() {
    ++batchDepth_;
}

void GameObject::EndAwakeBatch() {
    if (batchDepth_ <= 0) return;
    if (--batchDepth_ > 0) return;
    try {
        // Index loop: an Awake may instantiate more objects, which join this same pass.
        for (size_t i = 0; i < batch_.size(); ++i) {
            GameObject* o = batch_[i].Get();
            if (!o) continue;
            o->inBatch_ = false;
            if (!o->activeInHierarchy()) continue;
            for (size_t k = 0; k < o->components_.size(); ++k) {
                Component* c = o->components_[k].get();
                c->RunAwake();
                c->RefreshEnabledState();
            }
        }
    } catch (...) {
        // Batches opened inside the failed hook are gone with its stack frames.
        batchDepth_ = 1;
        AbandonAwakeBatch();
        throw;
    }
    batch_.clear();
}

void GameObject::AbandonAwakeBatch() {
    if (batchDepth_ <= 0) return;
    if (--batchDepth_ > 0) return;
    for (auto& ref : batch_)
        if (GameObject* o = ref.Get()) o->inBatch_ = false;
    batch_.clear();
}

AwakeBatch::~AwakeBatch() {
    if (!open_) return;
    if (GameObject::awakeBatchDepth() > depth_) GameObject::AbandonAwakeBatch();
}

void AwakeBatch::End() {
    if (!open_) return;
    open_ = false;
    // A failed Awake elsewhere may already have closed this batch.
    if (GameObject::awakeBatchDepth() > depth_) GameObject::EndAwakeBatch();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // The whole subtree reads its new state before any hook runs.
    RefreshActiveInHierarchy();
    PropagateActive();
}

void GameObject::PropagateActive() {
    const bool active = activeInHierarchy();
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (active) c->RunAwake();
        c->RefreshEnabledState();
        if (!active) RoutineScheduler::Instance().StopAll(c->Id());
    }
    for (size_t i = 0; i < transform_->children().size(); ++i) {
        GameObject* child = transform_->children()[i]->gameObject();
        if (child->activeSelf_) child->PropagateActive();
    }
}

void GameObject::RemoveDestroyedComponents() {
    // The scene's lists are rebuilt: ApplyDestroys, the only caller, marks it changed.
    std::erase_if(components_,
                  [](const std::unique_ptr<Component>& c) { return c->destroyPending_; });
}

}  // namespace bw
