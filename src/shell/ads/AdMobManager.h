// The only code that talks to the ad network. It keeps one rewarded advert, one interstitial
// and one banner at a time, reloads each after use and tells the registered listeners what
// happened. Everything callers need is static; the service object carries the switches and
// owns the end-of-frame reload routine.
//
// Events come from the network between frames. Listeners are called over a copy of their set,
// so a listener may add or remove listeners, itself included, while it is being called.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Singleton.h"
#include "platform/services/AdNetwork.h"

namespace bw {

class IAdMobRewardedListener;
class IAdMobBannerListener;

// What the adverts did during the run, for the run report.
struct AdReport {
    int rewardedShown = 0;
    int rewardedEarned = 0;
    int interstitialShown = 0;
};

class AdMobManager : public Singleton<AdMobManager> {
  public:
    using RewardedListenerSet = std::unordered_set<IAdMobRewardedListener*>;
    using BannerListenerSet = std::unordered_set<IAdMobBannerListener*>;

    // Authored per object.
    bool _noAds = false;       // no banner and no interstitial; rewarded adverts still run
    bool _testMode = false;    // test adverts
    bool _testDevice = false;  // in test mode: register this device instead of test units
    std::vector<std::string> _deviceIds;

    // True when the rewarded advert is loaded. With no advert at all it starts a load and
    // answers false; one still loading answers false without a new load.
    static bool RewardedIsReady();
    // Records the listener that asked; shows the rewarded advert if it is loaded.
    static void ShowRewardedAd(IAdMobRewardedListener* listener);

    // Do nothing before the service first initialises (the sets do not exist yet).
    static void AddListener(IAdMobRewardedListener* listener);
    static void RemoveListener(IAdMobRewardedListener* listener);
    static void AddListener(IAdMobBannerListener* listener);
    static void RemoveListener(IAdMobBannerListener* listener);

    static void ShowInterstitialAd();
    // Load a new advert unless a loaded one exists.
    static void RequestInterstitial();
    static void CreateAndLoadRewardedAd();
    static void RequestBanner();
    static void DestroyBanner();

    // World units of screen height the banner covers; 0 without a banner.
    static float BannerSizeY() { return _bannerSizeY; }
    static bw::BannerView* BannerView() { return _bannerView.get(); }
    static bw::RewardedAd* UniversalRewardedAd() { return _universalRewardedAd.get(); }
    static bw::InterstitialAd* InterstitialAd() { return _interstitialAd.get(); }
    static bool AdMobInitialized() { return _adMobInitialized; }

    // The game's three units (the test units after test mode without a test device).
    static const std::string& BannerId();
    static const std::string& InterstitialId();
    static const std::string& RewardedId();

    static RewardedListenerSet GetClonedHashSet(const RewardedListenerSet& set) { return set; }
    static BannerListenerSet GetClonedHashSet(const BannerListenerSet& set) { return set; }

    // The service object, surviving scene loads, with its switches from AdSettings; `noAds`
    // forces the switch on (the --no-ads flag). Returns the live service if there is one.
    static AdMobManager* CreateService(bool noAds);

    static const AdReport& Report() { return report_; }
    // Forgets the run's static state (tests play several runs in one process).
    static void ForgetForTests();

  protected:
    void Initialize() override;
    void Start() override;

  private:
    struct Subscription;

    static bool NoAds();
    static void LoadUnitSettings();
    static void OnRewardedLoaded(bw::RewardedAd* sender, const AdEventArgs& args);
    static void OnRewardedFailedToLoad(bw::RewardedAd* sender, const AdError& error);
    static void OnRewardedOpening(bw::RewardedAd* sender, const AdEventArgs& args);
    static void OnRewardedEarned(bw::RewardedAd* sender, const AdReward& reward);
    static void OnRewardedClosed(const std::shared_ptr<Subscription>& subscription);
    static Routine ReloadRewardedAtEndOfFrame(std::shared_ptr<Subscription> subscription);
    static void OnInterstitialClosed(const std::shared_ptr<Subscription>& subscription);
    static void OnBannerLoaded(bw::BannerView* sender, const AdEventArgs& args);
    static void OnBannerFailedToLoad(bw::BannerView* sender, const AdError& error);
    static void DestroyBannerView();

    static inline std::string _android_bannerID;
    static inline std::string _android_interstitialID;
    static inline std::string _android_rewardedID;
    static inline std::string _test_android_bannerID;
    static inline std::string _test_android_interstitialID;
    static inline std::string _test_android_rewardedID;
    static inline std::string _testDeviceId;
    static inline bool unitsLoaded_ = false;

    static inline std::optional<RewardedListenerSet> Listeners;
    static inline std::optional<BannerListenerSet> BannerListeners;
    static inline IAdMobRewardedListener* _curListener = nullptr;

    static inline std::shared_ptr<bw::RewardedAd> _universalRewardedAd;
    static inline std::shared_ptr<bw::InterstitialAd> _interstitialAd;
    static inline std::shared_ptr<bw::BannerView> _bannerView;
    static inline float _bannerSizeY = 0.0f;
    static inline bool _adMobInitialized = false;
    static inline AdReport report_;
};

}  // namespace bw
