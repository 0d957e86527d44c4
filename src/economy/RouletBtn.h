// The wheel's entry button on the start screen: offered once the wheel's character is beaten
// and while the period has spins left; pressable when a rewarded advert is ready. Each visit
// on which it is offered restarts the period.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/tween/Tween.h"
#include "shell/ads/IAdMobRewardedListener.h"

namespace bw {

class Button;
class RouletProxy;

class RouletBtn : public Component, public IAdMobRewardedListener {
  public:
    RouletProxy* _rouletProxy = nullptr;
    Ref<Button> _button;

    bool IsTimePassed() const;
    void CheckTurns();
    void Animation();
    // What the first frame does; true when the wheel is offered.
    bool Offer();
    bool offered() const { return _offered; }

    void OnUserEarnedReward(RewardedAd*, const AdReward&) override {}
    void OnAdLoaded(RewardedAd* sender, const AdEventArgs& args) override;
    void OnAdOpening(RewardedAd*, const AdEventArgs&) override {}
    void OnAdClosed(RewardedAd*, const AdEventArgs&) override {}

  protected:
    void Awake() override;
    void Start() override { Offer(); }
    void OnDestroy() override;

  private:
    void SetInteractable(bool interactable);

    bool _offered = false;
    bool _listening = false;
    ListenerToken _clickToken = 0;
    Tween _pulse;
};

}  // namespace bw
