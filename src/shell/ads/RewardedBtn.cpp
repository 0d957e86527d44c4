#include "shell/ads/RewardedBtn.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "shell/ads/AdMobManager.h"
#include "shell/ads/IAdvertisingActions.h"
#include "shell/ads/Interstitial.h"

namespace bw {

namespace {
// The first live component of `object` that implements IAdvertisingActions.
Component* FindActions(const GameObject* object) {
    for (const auto& c : object->components())
        if (dynamic_cast<IAdvertisingActions*>(c.get())) return c.get();
    return nullptr;
}
}  // namespace

IAdvertisingActions* RewardedBtn::advertisingActions() const {
    return dynamic_cast<IAdvertisingActions*>(_advertisingActions.Get());
}

void RewardedBtn::Awake() {
    _button = gameObject()->GetComponent<Button>();
    Component* actions = nullptr;
    for (Transform* t = transform(); t && !actions; t = t->parent())
        actions = FindActions(t->gameObject());
    _advertisingActions = actions;
    if (!actions) Destroy(gameObject());
}

void RewardedBtn::Start() {
    if (Button* button = _button.Get())
        clickToken_ = button->onClick.Subscribe([this] { OnShowVideo(); });
    AdMobManager::AddListener(this);
    if (IAdvertisingActions* actions = advertisingActions())
        actions->Refresh(AdMobManager::RewardedIsReady());
}

void RewardedBtn::OnShowVideo() {
    AdMobManager::ShowRewardedAd(this);
    // A rewarded video postpones the next interstitial, whether or not one was shown.
    Interstitial::ResetTime();
}

void RewardedBtn::OnAdOpening(RewardedAd*, const AdEventArgs&) {
    // Every offering screen turns off: the one shared advert is in use.
    if (IAdvertisingActions* actions = advertisingActions()) {
        actions->StartVideo();
        actions->Refresh(false);
    }
}

void RewardedBtn::OnAdLoaded(RewardedAd*, const AdEventArgs&) {
    if (IAdvertisingActions* actions = advertisingActions())
        actions->Refresh(AdMobManager::RewardedIsReady());
}

void RewardedBtn::OnUserEarnedReward(RewardedAd*, const AdReward&) {
    // The network calls between frames; the reward reaches the game in the next Update.
    _finishRewarded = true;
}

void RewardedBtn::OnAdClosed(RewardedAd*, const AdEventArgs&) {}

void RewardedBtn::Update() {
    if (!_finishRewarded) return;
    _finishRewarded = false;
    if (IAdvertisingActions* actions = advertisingActions()) actions->GetReward();
}

void RewardedBtn::OnDestroy() {
    if (Button* button = _button.Get(); button && clickToken_)
        button->onClick.Unsubscribe(clickToken_);
    AdMobManager::RemoveListener(this);
}

}  // namespace bw
