// Keeps a bottom object clear of the banner: when the banner loads, the bottom edge of the
// object's box collider is placed BannerSizeY above the bottom of the main camera's view and
// the banner is shown; when it fails, the edge goes back to the bottom of the view and the
// banner is hidden.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "shell/ads/IAdMobBannerListener.h"

namespace bw {

class BoxCollider2D;

class MoveIfBannerLoaded : public Component, public IAdMobBannerListener {
  public:
    void OnBannerAdLoaded(BannerView* sender, const AdEventArgs& args) override;
    void OnBannerAdFailedToLoaded(BannerView* sender, const AdError& error) override;

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    // Puts the collider's bottom edge `above` world units over the bottom of the view.
    void Place(float above);

    Ref<BoxCollider2D> _collider;
};

}  // namespace bw
