/*
 * Runs the lessons that play inside a tutorial duel. A lesson inherits RoundControls, which caches
 * the round's pause, level and avatar controllers, and its steps reach them through the nearest
 * IControllers above them. A gameplay step hides its content, polls Ready from Update or from its
 * trigger zone, plays once, and puts the time scale back when it stops. The freezing step plays on
 * its first frame instead. Time scale and avatar steering are shared with the whole duel, so a
 * step that takes them has to return them even if it is destroyed mid-play.
 */
#include "tutorial/TutorialGamePlay.h"

#include <cstdio>

#include "avatar/PauseController.h"
#include "avatar/PlayerController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/tween/Tween.h"
#include "round/LevelController.h"

namespace bw {

namespace {
bool IsPlayer(const Collider2D& other) {
    static const Tag kPlayer = Tag::Of("Player");
    return other.gameObject()->CompareTag(kPlayer);
}
}  // namespace

// The search includes inactive objects, because the freezing step switches the pause controller's
// object off.
PauseController* RoundControls::pause() {
    if (!_pauseController)
        _pauseController = Ref<PauseController>(FindObjectOfType<PauseController>(true));
    return _pauseController.Get();
}

LevelController* RoundControls::level() {
    if (!_levelController)
        _levelController = Ref<LevelController>(FindObjectOfType<LevelController>());
    return _levelController.Get();
}

// May still return null before the avatar has spawned, so callers test the result.
PlayerController* RoundControls::player() {
    if (!_playerController) _playerController = Ref<PlayerController>(PlayerController::instance());
    return _playerController.Get();
}

// Gameplay lesson.

void TutorialStepsGamePlay::Start() {
    NextStep();
    if (PauseController* p = pause()) p->SetIsPause(false);
    // The next avatar (the lesson may start before it is spawned) waits for a step to steer.
    _startPlayerToken = PlayerController::OnStartPlayer.Subscribe([this] {
        // One-shot: it acts on the first avatar start, then removes itself and zeroes the token so
        // that OnDestroy does not unsubscribe it again.
        if (PlayerController* avatar = player()) avatar->SetIsMove(false);
        // Only this lesson's listener goes: others may be listening for the avatar too.
        PlayerController::OnStartPlayer.Unsubscribe(_startPlayerToken);
        _startPlayerToken = 0;
    });
}

void TutorialStepsGamePlay::OnDestroy() {
    if (_startPlayerToken) PlayerController::OnStartPlayer.Unsubscribe(_startPlayerToken);
    _startPlayerToken = 0;
}

void TutorialStepsGamePlay::Complete() {
    TutorialSteps::Complete();
    if (PlayerController* avatar = player()) avatar->SetIsMove(true);
    // True allows pausing again rather than pausing the duel; the freezing step likewise passes
    // false while it is frozen.
    if (PauseController* p = pause()) p->SetIsPause(true);
}

// Guest lesson.

void TutorialStepsBossShower::Start() {
    _bossShower = Ref<BossShower>(FindObjectOfType<BossShower>());
    BossShower* shower = _bossShower.Get();
    if (!shower) {
        Log::Error("Tutorial: no guest stream in the round; the lesson ends");
        Destroy(gameObject());
        return;
    }
    _addToken =
        shower->OnAdd.Subscribe([this](BossShower::ETypeAddLike type) { CheckAddLike(type); });
}

void TutorialStepsBossShower::OnDestroy() {
    // The stream may be destroyed before the lesson, so the token is used only while the reference
    // still resolves.
    if (BossShower* shower = _bossShower.Get(); shower && _addToken)
        shower->OnAdd.Unsubscribe(_addToken);
    _addToken = 0;
}

void TutorialStepsBossShower::CheckAddLike(BossShower::ETypeAddLike type) {
    if (type != _typeAddLike) return;
    // Unsubscribed before the lesson moves on, so a second addition of the same kind cannot skip a
    // step.
    if (BossShower* shower = _bossShower.Get(); shower && _addToken)
        shower->OnAdd.Unsubscribe(_addToken);
    _addToken = 0;
    NextStep();
}

// Gameplay step.

IControllers* TutorialStepGamePlay::controllers() {
    // A failed search is not remembered and runs again on the next call. The pointer is not owned;
    // it belongs to a component on this object or above it.
    if (!_controllers) _controllers = gameObject()->GetComponentInParent<IControllers>();
    return _controllers;
}

void TutorialStepGamePlay::SetSteering(bool move) {
    if (IControllers* c = controllers())
        if (PlayerController* avatar = c->player()) avatar->SetIsMove(move);
}

void TutorialStepGamePlay::Start() {
    if (GameObject* content = playContent()) content->SetActive(false);
    // Steering comes back through the OnStop event, so the timer and a direct call to Stop both
    // release it.
    OnStop.Subscribe([this] { SetSteering(true); });
    _jumpToken = PlayerController::OnJump.Subscribe([this] { CheckJump(); });
    // A step with a zone leaves the avatar steerable so it can get there, and takes steering on
    // entry.
    if (!_useTrigger) SetSteering(false);
}

void TutorialStepGamePlay::OnDestroy() {
    if (_jumpToken) PlayerController::OnJump.Unsubscribe(_jumpToken);
    _jumpToken = 0;
    // Removed mid-play (the duel ended under it): the duel must not stay frozen.
    if (_isPlay && !_stopped) Time::SetTimeScale(1.0f);
}

void TutorialStepGamePlay::CheckJump() {
    // With a zone, only jumps made inside it count. From 2, two such jumps reach 0 and open the
    // gate; further jumps go negative, which Ready accepts too.
    if (!_useTrigger || _isPlayerInTrigger) --_jumpCountPlay;
}

bool TutorialStepGamePlay::Ready() {
    // _isPlay is never cleared, so the step plays at most once. With the defaults (0 jumps, 3
    // items) it waits at 2 items and is ready at 3.
    if (_isPlay || _jumpCountPlay > 0) return false;
    IControllers* c = controllers();
    LevelController* feed = c ? c->level() : nullptr;
    return feed && feed->ContentCount() >= _countMessagesToPlay;
}

void TutorialStepGamePlay::Update() {
    if (!_useTrigger && Ready()) Play();
}

void TutorialStepGamePlay::OnTriggerEnter2D(Collider2D& other) {
    // Only the avatar counts: an item sliding through the zone neither enters nor leaves it.
    if (!_useTrigger || !IsPlayer(other)) return;
    _isPlayerInTrigger = true;
    SetSteering(false);
    AssignPosition();
}

void TutorialStepGamePlay::OnTriggerStay2D(Collider2D& other) {
    if (!_useTrigger || !IsPlayer(other) || !_isPlayerInTrigger) return;
    // Tested on every stay and not just on entry, because the items or jumps may only become
    // sufficient while the avatar stands in the zone.
    if (Ready()) Play();
}

void TutorialStepGamePlay::OnTriggerExit2D(Collider2D& other) {
    // Leaving does not give steering back; that waits for the step to stop.
    if (_useTrigger && IsPlayer(other)) _isPlayerInTrigger = false;
}

void TutorialStepGamePlay::AssignPosition() {
    if (!_isAssignPosition) return;
    IControllers* c = controllers();
    PlayerController* avatar = c ? c->player() : nullptr;
    if (!avatar) return;
    Transform* t = avatar->transform();
    const Vec3 p = t->position();
    // Only x is driven; y and z keep their values from the start of the move. The tween ignores
    // the time scale, which may be 0 by now.
    Tweens::Move(t, {_assignX, p.y, p.z}, 0.5f).SetUpdate(true);
}

void TutorialStepGamePlay::Play() {
    TutorialStep::Play();
    _isPlay = true;
    // When each hint came up, for the tools that picture the lessons.
    char line[128];
    std::snprintf(line, sizeof line, "Tutorial hint %s at %.3f s", gameObject()->name().c_str(),
                  Time::unscaledTime());
    Log::Info(line);
    Time::SetTimeScale(_timeScale);
    // The default of -1 starts no timer, and the step then lasts until something else calls Stop.
    if (_playTime > 0) StartCoroutine(StopLater());
    // A step with a zone already moved the avatar on entry.
    if (!_useTrigger) AssignPosition();
}

Routine TutorialStepGamePlay::StopLater() {
    Log::Info("Play");
    // Waits in real time, since a scaled wait would never end at time scale 0.
    co_await WaitForSecondsRealtime{static_cast<float>(_playTime)};
    Log::Info("Stop");
    Stop();
}

void TutorialStepGamePlay::Stop() {
    // Read before the base call, which may change the flag. A late second Stop, say from the
    // timer, must not unfreeze a step that has started since.
    const bool first = !_stopped;
    TutorialStep::Stop();
    if (first) Time::SetTimeScale(1.0f);
}

// Freezing step.

IControllers* TutorialStepGamePlayAutoPlay::controllers() {
    if (!_controllers) _controllers = gameObject()->GetComponentInParent<IControllers>();
    return _controllers;
}

void TutorialStepGamePlayAutoPlay::Start() {
    Play();
}

// Switches everything together: frozen turns pausing, the pause object, steering and time off, and
// unfrozen turns them back on. Missing controllers are skipped, but the time scale is still set.
void TutorialStepGamePlayAutoPlay::Apply(bool frozen) {
    IControllers* c = controllers();
    if (PauseController* p = c ? c->pause() : nullptr) {
        p->SetIsPause(!frozen);
        p->gameObject()->SetActive(!frozen);
    }
    if (PlayerController* avatar = c ? c->player() : nullptr) avatar->SetIsMove(!frozen);
    Time::SetTimeScale(frozen ? 0.0f : 1.0f);
}

void TutorialStepGamePlayAutoPlay::Play() {
    TutorialStep::Play();
    Apply(true);
}

void TutorialStepGamePlayAutoPlay::Stop() {
    // A repeated Stop must not lift a freeze that a later step has set.
    if (_stopped) return;
    TutorialStep::Stop();
    Apply(false);
}

void TutorialStepGamePlayAutoPlay::OnDestroy() {
    if (_played && !_stopped) Time::SetTimeScale(1.0f);
}

}  // namespace bw
