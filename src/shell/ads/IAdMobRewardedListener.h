// Hears what happens to the one shared rewarded advert. OnAdClosed is part of the contract,
// but the manager never calls it: the reload after a close is the manager's own business.
#pragma once

#include "platform/services/AdNetwork.h"

namespace bw {

class IAdMobRewardedListener {
  public:
    virtual ~IAdMobRewardedListener() = default;
    virtual void OnUserEarnedReward(RewardedAd* sender, const AdReward& reward) = 0;
    virtual void OnAdLoaded(RewardedAd* sender, const AdEventArgs& args) = 0;
    virtual void OnAdOpening(RewardedAd* sender, const AdEventArgs& args) = 0;
    virtual void OnAdClosed(RewardedAd* sender, const AdEventArgs& args) = 0;
};

}  // namespace bw
