#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Registry.h"

namespace bw {

Component::~Component() {
    RegistryHub::Freed(this);
}

Transform* Component::transform() const {
    return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyPending_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (enabled) {
        startsPending_ = true;
        if (hooks_ != 0) ++wakeVersion_;
    }
    if (enabled && gameObject_->activeInHierarchy()) RunAwake();
    RefreshEnabledState();
}

void Component::RunAwake() {
    if (awoken_) return;
    awoken_ = true;
    RegistryHub::Awoke(this);
    Awake();
}

void Component::RefreshEnabledState() {
    // Counted even when no callback fires (a disabled rectangle whose object turns inactive):
    // the layout reads its object's activity.
    if (family_ != Family::Other) {
        ++uiStateVersion_;
        UiChangedAt(transform());
    }
    bool want = awoken_ && isActiveAndEnabled();
    if (want && !enableCalled_) {
        enableCalled_ = true;
        OnEnable();
    } else if (!want && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    // An inactive object cannot run routines; the routine is dropped, as a phone engine does.
    if (!gameObject_->activeInHierarchy()) return {};
    return RoutineScheduler::Instance().Start(Id(), std::move(routine));
}

void Component::StopCoroutine(RoutineHandle& handle) {
    if (handle) RoutineScheduler::Instance().Stop(handle);
    handle = {};
}

void Component::StopAllCoroutines() {
    RoutineScheduler::Instance().StopAll(Id());
}

}  // namespace bw
