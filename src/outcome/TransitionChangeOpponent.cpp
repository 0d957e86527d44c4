/*
 * Turns the end of a tutorial duel into a panel or a scene change. Start subscribes to the stop
 * signal; each signal then either loads the result scene or picks the win or lose object and opens
 * the panel. The restart path closes the panel, begins a new round and raises the start signal.
 * Without an opponent or its league, Start leaves early and nothing is subscribed.
 */
#include "outcome/TransitionChangeOpponent.h"

#include <algorithm>
#include <string>

#include "avatar/PlayerDeath.h"
#include "characters/StateGame.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "shell/LoadScene.h"
#include "shell/online/FirebaseCustomEvents.h"

namespace bw {

namespace {
// Gives an empty string when there is no opponent or no person data, so the events below are
// logged in that case too.
std::string OpponentName() {
    const auto opponent = StateGame::opponent();
    return opponent && opponent->personData ? opponent->personData->name : std::string();
}

void SetActive(const Ref<GameObject>& object, bool active) {
    if (GameObject* o = object.Get()) o->SetActive(active);
}
}  // namespace

Color TransitionChangeOpponent::Darker(Color league, float blackout) {
    // With a blackout of 0.1, a channel of 0.8 becomes 0.7 and one of 0.05 stops at 0.
    auto down = [blackout](float v) { return std::clamp(v - blackout, 0.0f, 1.0f); };
    return {down(league.r), down(league.g), down(league.b), league.a};
}

void TransitionChangeOpponent::Awake() {
    _animator = gameObject()->GetComponent<Animator>();
    if (auto* canvas = gameObject()->GetComponent<Canvas>()) canvas->worldCamera = Camera::main();
}

void TransitionChangeOpponent::Start() {
    const auto opponent = StateGame::opponent();
    if (!opponent || !opponent->league) return;
    if (Image* image = _image.Get()) image->color = Darker(opponent->league->color, _blackout);
    _stopToken =
        TutorialDuel::OnStopTutorial.Subscribe([self = Ref<TransitionChangeOpponent>(this)] {
            if (auto* s = self.Get()) s->OnStop();
        });
}

void TransitionChangeOpponent::OnDestroy() {
    // A token of 0 means that Start never subscribed.
    if (_stopToken) TutorialDuel::OnStopTutorial.Unsubscribe(_stopToken);
    _stopToken = 0;
}

void TransitionChangeOpponent::SetOpen(bool open) {
    _open = open;
    SetActive(_panel, open);
    if (Animator* animator = _animator.Get()) animator->SetTrigger(open ? "Open" : "Close");
}

void TransitionChangeOpponent::OnStop() {
    // A loss against the last opponent still opens the panel.
    if (TutorialDuel::IsLast && TutorialDuel::IsWin) {
        LoadScene::LoadSceneByIndex(kSceneResult, true);
        return;
    }
    SetActive(_win, TutorialDuel::IsWin);
    SetActive(_lose, !TutorialDuel::IsWin);
    SetOpen(true);
}

void TransitionChangeOpponent::OnRestart() {
    SetOpen(false);
    // The retry is a new round in the same scene: the lost one's death is behind it.
    PlayerDeath::NewRound();
    // Raised last, so listeners find the panel already closing and the round renewed.
    if (TutorialDuel::OnStartTutorial.HasListeners()) TutorialDuel::OnStartTutorial.Invoke();
}

void TransitionChangeOpponent::RestartEvent() {
    FirebaseCustomEvents::LogFightRestart(OpponentName());
}

void TransitionChangeOpponent::StartFightEvent() {
    FirebaseCustomEvents::LogFightStart(OpponentName());
}

}  // namespace bw
