/*
 * Runs a lesson as a queue of steps. The sequencer hides the steps in Awake and shows the first in
 * Start; from then on each step's Stop() calls NextStep(), which shows the following one or, with
 * the queue empty, completes the rule and removes the lesson. A step must therefore reach Stop()
 * for the lesson to move on.
 */
#include "tutorial/TutorialSteps.h"

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "tutorial/TutorialRule.h"

namespace bw {

void TutorialSteps::Awake() {
    std::vector<TutorialStep*> steps;
    gameObject()->GetComponentsInChildren<TutorialStep>(steps, true);
    for (TutorialStep* step : steps) {
        _steps.emplace_back(step);
        step->gameObject()->SetActive(false);
    }
}

void TutorialSteps::Start() {
    NextStep();
}

void TutorialSteps::NextStep() {
    while (!_steps.empty()) {
        Ref<TutorialStep> next = _steps.front();
        _steps.pop_front();
        // A queued step whose object is gone is passed over, and the loop tries the one after it.
        if (TutorialStep* step = next.Get()) {
            step->gameObject()->SetActive(true);
            return;
        }
    }
    // NextStep() may be called again once the queue is empty; the flag keeps the rule from being
    // completed twice.
    if (_finished) return;
    _finished = true;
    Complete();
    if (_isDestroyAfterFinish) Destroy(gameObject());
}

void TutorialSteps::Complete() {
    if (Rule) Rule->SetIsCompleted(true);
}

GameObject* TutorialStep::playContent() {
    // The first child is looked for once. If there was none, the result stays null even when a
    // child is added later.
    if (!_contentLooked && !_playContent) {
        _contentLooked = true;
        Transform* t = transform();
        if (t->childCount() > 0) _playContent = Ref<GameObject>(t->GetChild(0)->gameObject());
    }
    return _playContent.Get();
}

TutorialSteps* TutorialStep::tutorialSteps() {
    if (!_tutorialSteps)
        _tutorialSteps = Ref<TutorialSteps>(gameObject()->GetComponentInParent<TutorialSteps>());
    return _tutorialSteps.Get();
}

void TutorialStep::Awake() {
    if (GameObject* content = playContent()) content->SetActive(false);
}

void TutorialStep::Start() {
    // Auto start only shows the content: it neither marks the step as played nor raises OnPlay.
    if (GameObject* content = playContent(); content && _isAutoStart) content->SetActive(true);
}

void TutorialStep::Play() {
    GameObject* content = playContent();
    // With nothing to show, the step stops at once so that the lesson does not hang on it.
    if (!content) {
        Stop();
        return;
    }
    _played = true;
    content->SetActive(true);
    if (OnPlay.HasListeners()) OnPlay.Invoke();
}

void TutorialStep::Stop() {
    // A second stop (a button pressed twice in a frame) would skip a step.
    if (_stopped) return;
    _stopped = true;
    // The next step is shown before OnStop is raised. After the last step, the listeners therefore
    // find the rule already completed.
    if (TutorialSteps* steps = tutorialSteps()) steps->NextStep();
    if (OnStop.HasListeners()) OnStop.Invoke();
    OnPlay.Clear();
    OnStop.Clear();
    if (_isDestroyAfterFinish) Destroy(gameObject());
}

void TutorialStepDelay::Start() {
    // Replaces the base Start(), so _isAutoStart has no effect on a delayed step. Every child is
    // hidden, not just the content.
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i)
        t->GetChild(i)->gameObject()->SetActive(false);
    if (_delaySecond <= 0.0f) {
        Play();
        return;
    }
    StartCoroutine(PlayLater());
}

Routine TutorialStepDelay::PlayLater() {
    co_await WaitForSeconds{_delaySecond};
    Play();
}

}  // namespace bw
