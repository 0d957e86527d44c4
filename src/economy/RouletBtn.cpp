/*
 * Decides on the first frame whether the wheel is offered, then keeps the button's state in step
 * with adverts and remaining spins. Offer can be called again without doubling its click handler,
 * advert listener or pulse.
 */
#include "economy/RouletBtn.h"

#include "economy/RouletData.h"
#include "economy/RouletProxy.h"
#include "economy/RouletView.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "shell/ads/AdMobManager.h"

namespace bw {

void RouletBtn::Awake() {
    if (!_rouletProxy) _rouletProxy = &RouletProxy::Instance();
    if (!_button) _button = gameObject()->GetComponent<Button>();
}

void RouletBtn::SetInteractable(bool interactable) {
    if (Button* b = _button.Get()) b->SetInteractable(interactable);
}

bool RouletBtn::IsTimePassed() const {
    return _rouletProxy->IsTimePassed();
}

bool RouletBtn::Offer() {
    if (!_rouletProxy->Data().FirstPersonDefeated()) {
        SetInteractable(false);
        return false;
    }
    // The elapsed time must be judged before SetLastStart below moves the start to now. A passed
    // period refills the spins; otherwise an empty count ends the offer.
    if (IsTimePassed()) {
        _rouletProxy->TurnCountReset();
    } else if (_rouletProxy->CurTurnCount() <= 0) {
        SetInteractable(false);
        return false;
    }
    SetInteractable(AdMobManager::RewardedIsReady());
    if (Button* b = _button.Get(); b && !_clickToken) {
        // Captures nothing and looks the view up at click time, so it holds no pointer to this
        // button.
        _clickToken = b->onClick.Subscribe([] {
            if (RouletView* view = RouletProxy::Instance().View()) view->OnOpen();
        });
    }
    Animation();
    if (!_listening) {
        AdMobManager::AddListener(this);
        _listening = true;
    }
    _rouletProxy->SetLastStart(RouletProxy::Now());
    _offered = true;
    return true;
}

void RouletBtn::CheckTurns() {
    if (_rouletProxy->CurTurnCount() <= 0) SetInteractable(false);
}

void RouletBtn::Animation() {
    if (_pulse) return;
    _pulse = Tweens::Scale(transform(), Vec3{1.2f, 1.2f, 1.0f}, 0.5f).SetLoops(-1, LoopType::Yoyo);
}

void RouletBtn::OnAdLoaded(RewardedAd*, const AdEventArgs&) {
    // The listener stays registered after the last spin, so the count is tested before an advert
    // may enable the button.
    if (_rouletProxy->CurTurnCount() > 0) SetInteractable(AdMobManager::RewardedIsReady());
}

void RouletBtn::OnDestroy() {
    if (_listening) AdMobManager::RemoveListener(this);
    _listening = false;
    if (_pulse) _pulse.Kill();
}

}  // namespace bw
