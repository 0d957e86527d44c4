/*
 * Runs the life cycle of the three advert kinds on static state, with the service object supplying
 * the switches and running the reload coroutine. Initialize creates the listener sets and settles
 * which unit ids apply before Start asks for the first rewarded advert and interstitial. Each
 * full-screen advert then goes from load to show to close, and its close handler leads to a
 * replacement. Network events arrive in static handlers, which update the shared slots and pass
 * some events on to registered listeners. Banners are loaded only on request and start out hidden.
 */
#include "shell/ads/AdMobManager.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "shell/ShellText.h"
#include "shell/ads/AdSettings.h"
#include "shell/ads/IAdMobBannerListener.h"
#include "shell/ads/IAdMobRewardedListener.h"
#include "shell/online/FirebaseCustomEvents.h"

namespace bw {

// The handlers subscribed to one advert, so they can be taken off that advert again.
struct AdMobManager::Subscription {
    // Weak, because the close handler stored in the advert owns this record; a strong pointer back
    // would keep both alive for good.
    std::weak_ptr<bw::RewardedAd> rewarded;
    std::weak_ptr<bw::InterstitialAd> interstitial;
    ListenerToken loaded = 0;
    ListenerToken failed = 0;
    ListenerToken opening = 0;
    ListenerToken earned = 0;
    ListenerToken closed = 0;
};

void AdMobManager::LoadUnitSettings() {
    // Loading once matters beyond speed: a second read would put the game's own ids back over the
    // test ids Initialize may have copied in.
    if (unitsLoaded_) return;
    unitsLoaded_ = true;
    const AdSettings& s = AdSettings::Get();
    _android_bannerID = s.android.bannerId;
    _android_interstitialID = s.android.interstitialId;
    _android_rewardedID = s.android.rewardedId;
    _test_android_bannerID = s.test.bannerId;
    _test_android_interstitialID = s.test.interstitialId;
    _test_android_rewardedID = s.test.rewardedId;
    _testDeviceId = s.testDeviceId;
}

const std::string& AdMobManager::BannerId() {
    LoadUnitSettings();
    return _android_bannerID;
}
const std::string& AdMobManager::InterstitialId() {
    LoadUnitSettings();
    return _android_interstitialID;
}
const std::string& AdMobManager::RewardedId() {
    LoadUnitSettings();
    return _android_rewardedID;
}

bool AdMobManager::NoAds() {
    // With no service object this answers false, so adverts are not held back before one exists.
    const AdMobManager* manager = Instance();
    return manager && manager->_noAds;
}

AdMobManager* AdMobManager::CreateService(bool noAds) {
    if (IsInitialized()) {
        // A live service can only have the switch turned on here; passing false leaves it as it
        // is.
        if (noAds) Instance()->_noAds = true;
        return Instance();
    }
    const AdSettings& settings = AdSettings::Get();
    AdMobManager* manager = nullptr;
    {
        // Switches are set before Awake, which reads them.
        AwakeBatch batch;
        manager = CreateGameObject("AdMobManager")->AddComponent<AdMobManager>();
        manager->_noAds = settings.noAds || noAds;
        manager->_testMode = settings.testMode;
        manager->_testDevice = settings.testDevice;
        manager->_isDontDestroyOnLoad = true;
        // The advert screens speak the language the player picks mid-run, like every label.
        manager->gameObject()->AddComponent<LanguageListener>(
            [] { AdSettings::RefreshScreenTexts(); });
        batch.End();
    }
    return manager;
}

void AdMobManager::Initialize() {
    // Replaces any earlier set with an empty one, so listeners have to register after this runs.
    Listeners.emplace();
    BannerListeners.emplace();
    _deviceIds.clear();
    LoadUnitSettings();
    // The flag is static, so once it is set a later service object skips network start-up and
    // keeps the ids already chosen.
    if (_adMobInitialized) return;
    AdNetwork::Current().Initialize([] { _adMobInitialized = true; });
    if (!_testMode) return;
    if (_testDevice) {
        // Test adverts on this device only; the game's own units stay.
        _deviceIds.push_back(_testDeviceId);
        AdRequestConfiguration configuration;
        configuration.testDeviceIds = _deviceIds;
        AdNetwork::Current().SetRequestConfiguration(configuration);
    } else {
        // Overwriting the live ids sends later advert requests to the test units, since BannerId
        // and its siblings return these fields.
        _android_bannerID = _test_android_bannerID;
        _android_interstitialID = _test_android_interstitialID;
        _android_rewardedID = _test_android_rewardedID;
    }
}

void AdMobManager::Start() {
    CreateAndLoadRewardedAd();
    RequestInterstitial();
}

void AdMobManager::ForgetForTests() {
    unitsLoaded_ = false;
    _android_bannerID.clear();
    _android_interstitialID.clear();
    _android_rewardedID.clear();
    _test_android_bannerID.clear();
    _test_android_interstitialID.clear();
    _test_android_rewardedID.clear();
    _testDeviceId.clear();
    Listeners.reset();
    BannerListeners.reset();
    _curListener = nullptr;
    _universalRewardedAd.reset();
    _interstitialAd.reset();
    _bannerView.reset();
    _bannerSizeY = 0.0f;
    _adMobInitialized = false;
    report_ = AdReport{};
}

// --- listeners ---

void AdMobManager::AddListener(IAdMobRewardedListener* listener) {
    if (Listeners) Listeners->insert(listener);
}

void AdMobManager::RemoveListener(IAdMobRewardedListener* listener) {
    if (Listeners) Listeners->erase(listener);
    // A listener that is gone cannot be rewarded, nor mistaken for a later one at its address.
    if (_curListener == listener) _curListener = nullptr;
}

void AdMobManager::AddListener(IAdMobBannerListener* listener) {
    if (BannerListeners) BannerListeners->insert(listener);
}

void AdMobManager::RemoveListener(IAdMobBannerListener* listener) {
    if (BannerListeners) BannerListeners->erase(listener);
}

// --- rewarded ---

bool AdMobManager::RewardedIsReady() {
    if (!_universalRewardedAd) {
        CreateAndLoadRewardedAd();
        return false;
    }
    return _universalRewardedAd->IsLoaded();
}

void AdMobManager::ShowRewardedAd(IAdMobRewardedListener* listener) {
    // Recorded even when nothing can be shown, and replaced by the next request; OnRewardedEarned
    // compares against it.
    _curListener = listener;
    if (!_universalRewardedAd || !_universalRewardedAd->IsLoaded()) return;
    _universalRewardedAd->Show();
}

void AdMobManager::CreateAndLoadRewardedAd() {
    // Only a loaded advert stops the request: one still loading is replaced in the slot by the new
    // one.
    if (_universalRewardedAd && _universalRewardedAd->IsLoaded()) return;
    std::shared_ptr<bw::RewardedAd> ad = AdNetwork::Current().CreateRewardedAd(RewardedId());
    auto sub = std::make_shared<Subscription>();
    sub->rewarded = ad;
    // Handlers go on before Load so that no event of this advert can be missed.
    sub->loaded = ad->onAdLoaded.Subscribe(&OnRewardedLoaded);
    sub->failed = ad->onAdFailedToLoad.Subscribe(&OnRewardedFailedToLoad);
    sub->opening = ad->onAdOpening.Subscribe(&OnRewardedOpening);
    sub->earned = ad->onUserEarnedReward.Subscribe(&OnRewardedEarned);
    sub->closed = ad->onAdClosed.Subscribe(
        [sub](bw::RewardedAd*, const AdEventArgs&) { OnRewardedClosed(sub); });
    // The slot is filled before Load because the failure handler recognises the advert by
    // comparing it with the slot.
    _universalRewardedAd = std::move(ad);
    _universalRewardedAd->Load();
}

void AdMobManager::OnRewardedLoaded(bw::RewardedAd* sender, const AdEventArgs& args) {
    Log::Info("Rewardedddd readyyyy");
    if (!Listeners) return;
    for (IAdMobRewardedListener* listener : GetClonedHashSet(*Listeners))
        listener->OnAdLoaded(sender, args);
}

// An advert that was already replaced may still report failure; the comparison keeps it from
// clearing its successor.
void AdMobManager::OnRewardedFailedToLoad(bw::RewardedAd* sender, const AdError&) {
    // Dropped: the next readiness question starts a new load.
    if (sender == _universalRewardedAd.get()) _universalRewardedAd.reset();
}

void AdMobManager::OnRewardedOpening(bw::RewardedAd* sender, const AdEventArgs& args) {
    ++report_.rewardedShown;  // counted when the network really opened it
    if (!Listeners) return;
    for (IAdMobRewardedListener* listener : GetClonedHashSet(*Listeners))
        listener->OnAdOpening(sender, args);
}

void AdMobManager::OnRewardedEarned(bw::RewardedAd* sender, const AdReward& reward) {
    ++report_.rewardedEarned;
    if (!Listeners) return;
    // Only the listener that asked for this video is rewarded.
    for (IAdMobRewardedListener* listener : GetClonedHashSet(*Listeners))
        if (listener == _curListener) listener->OnUserEarnedReward(sender, reward);
}

void AdMobManager::OnRewardedClosed(const std::shared_ptr<Subscription>& subscription) {
    AdMobManager* manager = Instance();
    if (!manager) {
        Log::Warning("AdMobManager: a rewarded advert closed with no service; reloading now");
        CreateAndLoadRewardedAd();
        return;
    }
    // The reload waits for the end of the frame, so the handlers are not removed while the close
    // event is still being delivered.
    manager->StartCoroutine(ReloadRewardedAtEndOfFrame(subscription));
}

// The record is taken by value: unsubscribing the close handler can destroy the copy it captured,
// while this one lasts as long as the routine.
Routine AdMobManager::ReloadRewardedAtEndOfFrame(std::shared_ptr<Subscription> subscription) {
    co_await WaitForEndOfFrame{};
    if (std::shared_ptr<bw::RewardedAd> ad = subscription->rewarded.lock()) {
        ad->onAdLoaded.Unsubscribe(subscription->loaded);
        ad->onAdFailedToLoad.Unsubscribe(subscription->failed);
        ad->onAdOpening.Unsubscribe(subscription->opening);
        ad->onUserEarnedReward.Unsubscribe(subscription->earned);
        ad->onAdClosed.Unsubscribe(subscription->closed);
    }
    // The shown advert is used up, so this creates and loads a new one.
    CreateAndLoadRewardedAd();
}

// --- interstitial ---

void AdMobManager::RequestInterstitial() {
    if (NoAds()) return;
    // No failure handler is attached to interstitials; one that failed stays in the slot, not
    // loaded, until the next request replaces it.
    if (_interstitialAd && _interstitialAd->IsLoaded()) return;
    std::shared_ptr<bw::InterstitialAd> ad =
        AdNetwork::Current().CreateInterstitialAd(InterstitialId());
    auto sub = std::make_shared<Subscription>();
    sub->interstitial = ad;
    sub->closed = ad->onAdClosed.Subscribe(
        [sub](bw::InterstitialAd*, const AdEventArgs&) { OnInterstitialClosed(sub); });
    _interstitialAd = std::move(ad);
    _interstitialAd->Load();
}

void AdMobManager::ShowInterstitialAd() {
    if (NoAds()) return;
    if (!_interstitialAd || !_interstitialAd->IsLoaded()) {
        RequestInterstitial();
        return;
    }
    ++report_.interstitialShown;
    _interstitialAd->Show();
    FirebaseCustomEvents::LogInterstitialShow();
}

void AdMobManager::OnInterstitialClosed(const std::shared_ptr<Subscription>& subscription) {
    // The local shared pointer keeps the advert alive through Unsubscribe, Destroy and the
    // clearing of the slot. The slot is cleared only if it still holds this advert, so a newer one
    // survives.
    if (std::shared_ptr<bw::InterstitialAd> ad = subscription->interstitial.lock()) {
        ad->onAdClosed.Unsubscribe(subscription->closed);
        ad->Destroy();
        if (_interstitialAd == ad) _interstitialAd.reset();
    }
    RequestInterstitial();
}

// --- banner ---

void AdMobManager::RequestBanner() {
    if (NoAds()) return;
    DestroyBannerView();
    AdNetwork& network = AdNetwork::Current();
    const AdSize size = network.PortraitAnchoredAdaptiveBannerSize(AdNetwork::kFullWidth);
    _bannerView = network.CreateBannerView(BannerId(), size, AdPosition::Bottom);
    // The share of the view's height the banner covers, in world units, a little less so the
    // object above it sits snugly.
    const Camera* camera = Camera::main();
    const float pixelHeight = static_cast<float>(Camera::ViewportHeight());
    // Pixels become world units through the camera's full height, twice orthographicSize. A
    // 120-pixel banner in a 1920-pixel view with size 5 gives 0.0625 * 10 * 0.95, about 0.59.
    // Without a camera or a viewport height the result is 0, which also avoids dividing by zero.
    _bannerSizeY = camera && pixelHeight > 0.0f ? _bannerView->GetHeightInPixels() / pixelHeight *
                                                      camera->orthographicSize * 2.0f * 0.95f
                                                : 0.0f;
    // Hidden before loading starts, so it appears only when other code shows it.
    _bannerView->Hide();
    _bannerView->onAdLoaded.Subscribe(&OnBannerLoaded);
    _bannerView->onAdFailedToLoad.Subscribe(&OnBannerFailedToLoad);
    _bannerView->onAdOpening.Subscribe([](bw::BannerView*, const AdEventArgs&) {});
    _bannerView->onAdClosed.Subscribe([](bw::BannerView*, const AdEventArgs&) {});
    _bannerView->Load();
}

void AdMobManager::DestroyBanner() {
    if (NoAds()) return;
    _bannerSizeY = 0.0f;
    DestroyBannerView();
}

void AdMobManager::DestroyBannerView() {
    if (!_bannerView) return;
    _bannerView->Destroy();
    _bannerView.reset();
}

void AdMobManager::OnBannerLoaded(bw::BannerView* sender, const AdEventArgs& args) {
    if (!BannerListeners) return;
    for (IAdMobBannerListener* listener : GetClonedHashSet(*BannerListeners))
        listener->OnBannerAdLoaded(sender, args);
}

void AdMobManager::OnBannerFailedToLoad(bw::BannerView* sender, const AdError& error) {
    // Zeroed before the listeners run, so one that reads BannerSizeY sees that no space is taken.
    _bannerSizeY = 0.0f;
    if (BannerListeners)
        for (IAdMobBannerListener* listener : GetClonedHashSet(*BannerListeners))
            listener->OnBannerAdFailedToLoaded(sender, error);
    // Destroyed after the listeners, which are handed the view; the comparison spares a newer
    // banner one of them may have requested.
    if (sender == _bannerView.get()) DestroyBannerView();
}

}  // namespace bw
