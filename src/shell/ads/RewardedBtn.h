// The one generic rewarded-video button: a press asks for the shared rewarded advert, and an
// earned reward becomes one GetReward() on the owning screen's IAdvertisingActions, handed
// over in the first frame after the network reported it. The screen is the component on this
// object that implements IAdvertisingActions, else the nearest one among the parents; without
// one the button removes its object.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "shell/ads/IAdMobRewardedListener.h"

namespace bw {

class Button;
class IAdvertisingActions;

class RewardedBtn : public Component, public IAdMobRewardedListener {
  public:
    // Bound to the button's click.
    void OnShowVideo();

    void OnUserEarnedReward(RewardedAd* sender, const AdReward& reward) override;
    void OnAdLoaded(RewardedAd* sender, const AdEventArgs& args) override;
    void OnAdOpening(RewardedAd* sender, const AdEventArgs& args) override;
    void OnAdClosed(RewardedAd* sender, const AdEventArgs& args) override;

    IAdvertisingActions* advertisingActions() const;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    Ref<Button> _button;
    Ref<Component> _advertisingActions;  // the component implementing IAdvertisingActions
    bool _finishRewarded = false;
    ListenerToken clickToken_ = 0;
};

}  // namespace bw
