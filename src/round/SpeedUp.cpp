/*
 * Runs the current league's timed boosts as a coroutine on the feed and mirrors the boost flag
 * into an animator. Awake takes the settings from the opponent's league and finds the feed, Start
 * begins the cycle, and a second chance restarts it. The animator behaviour polls the flag that
 * Boost sets and clears.
 */
#include "round/SpeedUp.h"

#include "avatar/SecondChance.h"
#include "characters/LeagueSO.h"
#include "characters/StateGame.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Registry.h"
#include "round/FeedReport.h"
#include "round/LevelController.h"

namespace bw {

void SpeedUp::Awake() {
    auto opponent = StateGame::opponent();
    if (opponent && opponent->league) _data = opponent->league->speedUpData;
    if (!_data.IsInitialize()) {
        // This league has no boosts: the indicator goes with this object.
        bw::Destroy(gameObject());
        return;
    }
    _levelController = FindObjectOfType<LevelController>();
}

void SpeedUp::Start() {
    // Awake may already have given this object up; without settings no cycle starts and nothing is
    // subscribed.
    if (!_data.IsInitialize()) return;
    _corSpeedUp = StartCoroutine(Boost());
    _started = true;
    _secondChanceToken = SecondChance::OnSecondChance.Subscribe([this] { Restart(); });
}

void SpeedUp::OnDestroy() {
    if (_secondChanceToken) SecondChance::OnSecondChance.Unsubscribe(_secondChanceToken);
    _secondChanceToken = 0;
}

Routine SpeedUp::Boost() {
    while (true) {
        // The wait opens the cycle, so a start or a restart is followed by a full waitSecond
        // before the next boost.
        co_await WaitForSeconds{_data.waitSecond};
        LevelController* feed = _levelController.Get();
        if (!feed) co_return;
        _speedBeforeIncrease = feed->CurSpeed();
        // The target is fixed before the climb: from 5.0 with speedAdditional 1.0 and the default
        // step of 0.1, about ten steps 0.1 s apart lead to 6.0.
        _speedAfterIncrease = feed->CurSpeed() + _data.speedAdditional;
        feed->IsSpeedIncrease = false;
        _isSpeedUp = true;
        ++FeedReport::Last().boosts;
        while (feed->CurSpeed() < _speedAfterIncrease) {
            feed->SetCurSpeed(feed->CurSpeed() + _increaseSpeedPerDelay);
            co_await WaitForSeconds{_delaySpeedIncrease};
        }
        co_await WaitForSeconds{_data.timeActionSecond};
        while (feed->CurSpeed() > _speedBeforeIncrease) {
            feed->SetCurSpeed(feed->CurSpeed() - _increaseSpeedPerDelay);
            co_await WaitForSeconds{_delaySpeedIncrease};
        }
        feed->IsSpeedIncrease = true;
        _isSpeedUp = false;
    }
}

void SpeedUp::Restart() {
    if (!_started) return;
    _isSpeedUp = false;
    StopCoroutine(_corSpeedUp);
    _corSpeedUp = StartCoroutine(Boost());
}

void SMBSpeedUpAnimator::OnStateUpdate(Animator& animator, const AnimatorStateInfo&) {
    SpeedUp* s = _speedUp.Get();
    if (!s) {
        _speedUp = Registry<SpeedUp>::First();
        s = _speedUp.Get();
    }
    if (!s) return;
    const bool show = s->IsSpeedUp();
    // Nothing was written to the animator's values since this wrote the same value: writing
    // it again would find it in place (or, with no such parameter, warn no more).
    if (_wroteOn == &animator && _wroteAt == animator.valuesVersion() && _wrote == show) return;
    animator.SetBool(_showHash, kShow, show);
    _wroteOn = &animator;
    // Read after SetBool, so this write itself does not count as a later change.
    _wroteAt = animator.valuesVersion();
    _wrote = show;
}

}  // namespace bw
