// Hears whether the banner loaded; a listener shows or hides it, the manager never does.
#pragma once

#include "platform/services/AdNetwork.h"

namespace bw {

class IAdMobBannerListener {
  public:
    virtual ~IAdMobBannerListener() = default;
    virtual void OnBannerAdLoaded(BannerView* sender, const AdEventArgs& args) = 0;
    virtual void OnBannerAdFailedToLoaded(BannerView* sender, const AdError& error) = 0;
};

}  // namespace bw
