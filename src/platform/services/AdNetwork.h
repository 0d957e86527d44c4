// The advert network the game talks to, shaped like a phone's ads SDK: initialisation, test
// devices, and rewarded, interstitial and banner adverts with their events. Events are never
// raised from inside a call: the network queues them and delivers them from Pump, which the
// application calls between engine frames, as an SDK's callbacks arrive outside the frame loop.
//
// One network is installed for the process. Until one is, Current() answers a network that
// never fills: every load stays pending and no event ever fires, so code runs safely without.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"

namespace bw {

// Details carried by events that have none of their own.
struct AdEventArgs {};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string type;
    double amount = 0.0;
};

struct AdRequestConfiguration {
    std::vector<std::string> testDeviceIds;
};

enum class AdPosition { Top, Bottom };

// A banner size in viewport pixels.
struct AdSize {
    int width = 0;
    int height = 0;
};

class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    virtual const std::string& unitId() const = 0;
    // Loads with an empty request; ends in onAdLoaded or onAdFailedToLoad.
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    // Shows a loaded advert: onAdOpening, then onUserEarnedReward if watched to the end, then
    // onAdClosed. Does nothing when not loaded.
    virtual void Show() = 0;

    Event<RewardedAd*, const AdEventArgs&> onAdLoaded;
    Event<RewardedAd*, const AdError&> onAdFailedToLoad;
    Event<RewardedAd*, const AdEventArgs&> onAdOpening;
    Event<RewardedAd*, const AdReward&> onUserEarnedReward;
    Event<RewardedAd*, const AdEventArgs&> onAdClosed;
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual const std::string& unitId() const = 0;
    virtual void Load() = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
    // Releases the advert; it raises nothing afterwards.
    virtual void Destroy() = 0;

    Event<InterstitialAd*, const AdEventArgs&> onAdClosed;
};

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual const std::string& unitId() const = 0;
    virtual AdSize size() const = 0;
    virtual AdPosition position() const = 0;
    virtual float GetHeightInPixels() const = 0;
    virtual void Load() = 0;
    // A loaded banner draws while shown; a new banner starts shown, as an SDK's does.
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;

    Event<BannerView*, const AdEventArgs&> onAdLoaded;
    Event<BannerView*, const AdError&> onAdFailedToLoad;
    Event<BannerView*, const AdEventArgs&> onAdOpening;
    Event<BannerView*, const AdEventArgs&> onAdClosed;
};

// Where the close control of a shown full-screen advert is, for automation that taps it
// through the pointer like a player.
struct AdScreenInfo {
    bool rewarded = false;
    bool closeEnabled = false;
    Rect closeButton;          // viewport pixels, y down
    bool skipOffered = false;  // a rewarded video may be left early, without its reward
    Rect skipButton;
};

class AdNetwork {
  public:
    virtual ~AdNetwork() = default;

    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual void SetRequestConfiguration(const AdRequestConfiguration& configuration) = 0;
    virtual std::shared_ptr<RewardedAd> CreateRewardedAd(std::string_view unitId) = 0;
    virtual std::shared_ptr<InterstitialAd> CreateInterstitialAd(std::string_view unitId) = 0;
    virtual std::shared_ptr<BannerView> CreateBannerView(std::string_view unitId, AdSize size,
                                                         AdPosition position) = 0;
    // The anchored adaptive banner size for a portrait screen `width` pixels wide.
    virtual AdSize PortraitAnchoredAdaptiveBannerSize(int width) const = 0;
    static constexpr int kFullWidth = -1;  // as a width: the whole screen

    // Advances the network by `unscaledDelta` seconds and delivers the events queued so far.
    virtual void Pump(float unscaledDelta) = 0;
    // Whether a full-screen advert is up now; fills `info` when it is.
    virtual bool ScreenShown(AdScreenInfo* info) const = 0;

    static AdNetwork& Current();
    // Installs the network in use; null puts back the one that never fills.
    static void Install(std::shared_ptr<AdNetwork> network);
};

}  // namespace bw
