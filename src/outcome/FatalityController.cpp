/*
 * Picks one finishing move at random and prepares each portrait for it, then plays it on request.
 * Awake empties the anchors and takes away the animators' controllers, Start fills both from the
 * chosen move, and OnPlay sets the flag that starts the animation. The choice is kept in
 * _curFatalityData, which OnPlay passes to its listeners.
 */
#include "outcome/FatalityController.h"

#include "achievements/Achievements.h"
#include "outcome/SessionResult.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "selection/PersonUI.h"

namespace bw {

void FatalityController::Awake() {
    // Whatever the scene was authored with goes: the chosen move brings its own.
    for (auto& p : _persons) {
        if (RectTransform* anchor = p.fatality.Get())
            for (Transform* child : anchor->transform()->children())
                Destroy(child->gameObject());
        if (PersonUI* person = p.person.Get())
            if (Animator* animator = person->animator()) animator->SetController(nullptr);
    }
}

void FatalityController::Start() {
    if (_fatalityDatas.empty()) return;
    _curFatalityData = _fatalityDatas[static_cast<size_t>(
        Random::Range(0, static_cast<int>(_fatalityDatas.size())))];
    const FatalityData& data = *_curFatalityData;
    for (auto& p : _persons) {
        RectTransform* anchor = p.fatality.Get();
        PersonUI* person = p.person.Get();
        if (!anchor || !person) continue;
        // The effect goes under the anchor before Rebind, so its objects already exist when the
        // animator binds to the new controller.
        if (GameObject* effect = Instantiate(data.fatalityTemplate, anchor->transform()))
            effect->SetName(data.fatalityTemplate);
        if (Animator* animator = person->animator()) {
            animator->SetController(data.controller);
            animator->Rebind();
        }
    }
    // The verdict is decided once; asking here keeps this independent of component order.
    SessionResult::DetermineResult();
    // A lost round adds nothing to the achievement of the chosen move.
    if (SessionResult::GetResult() != ESessionResult::Lose)
        Achievements::Grow(EAchievementsGroup::Fatality, AchievementArg::Asset(data.name()));
}

void FatalityController::OnPlay() {
    for (auto& p : _persons)
        if (PersonUI* person = p.person.Get())
            if (Animator* animator = person->animator()) animator->SetBool("Fatality", true);
    // Listeners hear of the move after all portraits have been told to play. Before Start has
    // chosen a move, or with none to choose from, no event is raised.
    if (_curFatalityData) OnFatality.Invoke(*_curFatalityData);
}

}  // namespace bw
