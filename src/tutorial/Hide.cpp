/*
 * Takes things away from the player for the length of a lesson step and gives them back when it
 * stops. Each component makes its change in Start, and a handler on the owning step's OnStop
 * undoes it. Three of them subscribe in Awake through a shared helper and keep what they took in a
 * list, which is emptied as it is given back, so a second stop finds nothing to do.
 */
#include "tutorial/Hide.h"

#include "avatar/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "selection/ASelectPlayerBtn.h"
#include "selection/PersonButtons.h"
#include "tutorial/Spotlight.h"
#include "tutorial/TutorialSteps.h"

namespace bw {
namespace {

// Subscribes `fn` of `self` to the owning step's stop, and returns the step.
template <class T>
Ref<TutorialStep> OnStepStop(T* self, void (T::*fn)()) {
    TutorialStep* step = OwningStep(self);
    if (!step) return {};
    // The step can outlive the component, so the handler goes through a Ref and calls nothing once
    // the component is gone. Outside a step the helper returns an empty Ref, which StopStep
    // accepts.
    Ref<T> ref(self);
    step->OnStop.Subscribe([ref, fn] {
        if (T* t = ref.Get()) (t->*fn)();
    });
    return Ref<TutorialStep>(step);
}

void StopStep(const Ref<TutorialStep>& step) {
    if (TutorialStep* s = step.Get()) s->Stop();
}

}  // namespace

void HidePlayer::Start() {
    PlayerController* avatar = PlayerController::instance();
    TutorialStep* step = OwningStep(this);
    // A step stopped before this woke has no stop left to undo a change by.
    if (!avatar || !step || step->stopped()) return;
    SpriteRenderer* sprite = avatar->gameObject()->GetComponentInChildren<SpriteRenderer>(true);
    if (!sprite) return;
    _tutorialStep = Ref<TutorialStep>(step);
    _spritePlayer = Ref<SpriteRenderer>(sprite);
    if (_hide) {
        sprite->SetEnabled(false);
    } else {
        _oldLayer = sprite->sortingLayer;
        _oldLayerProperties._soringLayerName = std::string(SortingLayer::ValueToName(_oldLayer));
        _oldLayerProperties._orderInLayer = sprite->sortingOrder;
        // Restore tests _hide and this same name to decide what to undo, so neither may change
        // between Start and the stop. A name that matches no layer puts the sprite on the default
        // layer.
        if (!_newLayerProperties._soringLayerName.empty()) {
            sprite->sortingLayer = SortingLayer::NameToValue(_newLayerProperties._soringLayerName)
                                       .value_or(SortingLayer::kDefault);
            sprite->sortingOrder = _newLayerProperties._orderInLayer;
        }
    }
    Ref<HidePlayer> self(this);
    step->OnStop.Subscribe([self] {
        if (HidePlayer* h = self.Get()) h->Restore();
    });
}

void HidePlayer::Restore() {
    SpriteRenderer* sprite = _spritePlayer.Get();
    if (!sprite) return;
    if (_hide) {
        sprite->SetEnabled(true);
    } else if (!_newLayerProperties._soringLayerName.empty()) {
        sprite->sortingLayer = _oldLayer;
        sprite->sortingOrder = _oldLayerProperties._orderInLayer;
    }
}

void TutorialHideButton::Awake() {
    // Subscribed before Start hides anything: Start may stop the step itself, and Retrieve must be
    // listening by then.
    _ruleStep = OnStepStop(this, &TutorialHideButton::Retrieve);
}

void TutorialHideButton::Start() {
    for (const std::string& name : _nameBtn) {
        ASelectPlayerBtn* b = FindObject::Find<ASelectPlayerBtn>(name);
        if (!b) {
            Log::Error("No Find Btn");
            // With two buttons found and the third missing, the first two are already hidden here;
            // stopping the step leads to Retrieve, which hands them back.
            StopStep(_ruleStep);
            return;
        }
        b->gameObject()->SetActive(false);
        b->IsHidden = true;
        _buttons.emplace_back(b);
    }
}

void TutorialHideButton::Retrieve() {
    while (!_buttons.empty()) {
        // Copied out first, because pop_back destroys the entry in the list.
        Ref<ASelectPlayerBtn> ref = _buttons.back();
        _buttons.pop_back();
        ASelectPlayerBtn* b = ref.Get();
        if (!b) continue;
        // Cleared before Refresh, so the flag is already down when the card decides.
        b->IsHidden = false;
        // The card decides again whether the button shows.
        if (PersonButtons* card = b->ButtonsController()) card->Refresh();
    }
}

void TutorialHideContent::Awake() {
    _ruleStep = OnStepStop(this, &TutorialHideContent::Retrieve);
}

void TutorialHideContent::Start() {
    Engine* engine = Engine::Current();
    if (!engine) return;
    for (const std::string& name : _componentNames) {
        // Empty names and objects that are not found are passed over and the step goes on, unlike
        // the buttons and scrollers, where a missing one ends it.
        if (name.empty()) continue;
        if (GameObject* o = engine->Find(name)) {
            o->SetActive(false);
            _hideObjects.emplace_back(o);
        }
    }
}

void TutorialHideContent::Retrieve() {
    while (!_hideObjects.empty()) {
        if (GameObject* o = _hideObjects.back().Get()) o->SetActive(true);
        _hideObjects.pop_back();
    }
}

void TutorialBlockScroller::Awake() {
    _ruleStep = OnStepStop(this, &TutorialBlockScroller::Retrieve);
}

void TutorialBlockScroller::Start() {
    Engine* engine = Engine::Current();
    for (const std::string& name : _nameScrollers) {
        // A missing engine, object or ScrollRect each leave `scroll` null, so one failure path
        // below serves all three. Views locked before the failure are unlocked by Retrieve.
        GameObject* o = engine ? engine->Find(name) : nullptr;
        ScrollRect* scroll = o ? o->GetComponent<ScrollRect>() : nullptr;
        if (!scroll) {
            Log::Error("No Find Scroller");
            StopStep(_ruleStep);
            return;
        }
        // Only the component is switched off; its object stays active.
        scroll->SetEnabled(false);
        _scrollRects.emplace_back(scroll);
    }
}

void TutorialBlockScroller::Retrieve() {
    while (!_scrollRects.empty()) {
        if (ScrollRect* s = _scrollRects.back().Get()) s->SetEnabled(true);
        _scrollRects.pop_back();
    }
}

}  // namespace bw
