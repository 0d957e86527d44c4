/*
 * Starts the first unfinished lesson on the start screen and drives the tutorial's own version of
 * that screen. The runner walks its rules in order, checks one and stops there, while a full
 * progress reset marks them all as not completed. The tutorial screen hides the normal one in
 * Awake, fills its portraits in Start, and loads the tutorial duel from its fight button.
 */
#include "tutorial/TutorialMain.h"

#include "characters/ResetProgress.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "selection/PersonUI.h"
#include "selection/StartController.h"
#include "shell/LoadScene.h"
#include "tutorial/TutorialRule.h"
#include "tutorial/TutorialSteps.h"

namespace bw {

void TutorialMain::Start() {
    _resetToken = ResetProgress::OnFullResetAction.Subscribe([this] { Reset(); });
    for (const auto& rule : _rules) {
        // Empty entries and completed lessons are passed over: with the first of three completed,
        // the second is checked and the third is left alone.
        if (!rule || rule->IsCompleted()) continue;
        rule->Check();
        _started = rule.get();
        break;
    }
    // Only the last rule is examined, so an empty list or an empty last entry leaves the animation
    // as it is.
    if (GameObject* anim = _fightAnim.Get();
        anim && !_rules.empty() && _rules.back() && _rules.back()->IsCompleted())
        anim->SetActive(true);
}

void TutorialMain::OnDestroy() {
    if (_resetToken) ResetProgress::OnFullResetAction.Unsubscribe(_resetToken);
    _resetToken = 0;
}

void TutorialMain::Reset() {
    Log::Info("Tutorial Reset");
    for (const auto& rule : _rules)
        if (rule) rule->SetIsCompleted(false);
}

void TutorialStartController::Awake() {
    // The normal start screen is the canvas holding the start controller's portraits.
    if (auto* start = FindObjectOfType<StartController>()) {
        start->gameObject()->SetActive(false);
        // Goes up to the portrait's root object, so the whole canvas is hidden and not just the
        // portrait.
        if (PersonUI* portrait = start->_player.Get())
            portrait->transform()->root()->gameObject()->SetActive(false);
    }
}

void TutorialStartController::Start() {
    if (PersonUI* ui = _opponentUI.Get(); ui && _opponentData) ui->SetPerson(_opponentData);
    if (PersonUI* ui = _playerUI.Get(); ui && _playerData) ui->SetPerson(_playerData);
}

void TutorialStartController::OnFight() {
    // The step is stopped before the scene change, so its stop handling runs while its objects
    // still exist.
    if (auto* step = gameObject()->GetComponentInParent<TutorialStep>()) step->Stop();
    LoadScene::LoadSceneByIndex(kSceneTutorialRound, true);
}

}  // namespace bw
