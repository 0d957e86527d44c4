// An ad network for tests: nothing happens on its own. The test fires each event when it
// wants it (between frames, where a real network's callbacks arrive) and reads back what the
// game asked for: units, test devices, loads and shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/AdNetwork.h"

namespace bw::test {

class ScriptedAdNetwork : public AdNetwork {
  public:
    enum class Kind { Rewarded, Interstitial, Banner };

    struct Rewarded : RewardedAd {
        ScriptedAdNetwork* network = nullptr;
        std::string unit;
        bool loaded = false;
        int loads = 0;
        int shows = 0;
        const std::string& unitId() const override { return unit; }
        void Load() override { ++loads; }
        bool IsLoaded() const override { return loaded; }
        void Show() override;
    };
    struct Interstitial : InterstitialAd {
        ScriptedAdNetwork* network = nullptr;
        std::string unit;
        bool loaded = false;
        bool destroyed = false;
        int loads = 0;
        int shows = 0;
        const std::string& unitId() const override { return unit; }
        void Load() override { ++loads; }
        bool IsLoaded() const override { return loaded && !destroyed; }
        void Show() override;
        void Destroy() override { destroyed = true; }
    };
    struct Banner : BannerView {
        std::string unit;
        AdSize adSize;
        AdPosition adPosition = AdPosition::Bottom;
        bool shown = true;
        bool destroyed = false;
        int loads = 0;
        const std::string& unitId() const override { return unit; }
        AdSize size() const override { return adSize; }
        AdPosition position() const override { return adPosition; }
        float GetHeightInPixels() const override { return static_cast<float>(adSize.height); }
        void Load() override { ++loads; }
        void Show() override { shown = true; }
        void Hide() override { shown = false; }
        void Destroy() override { destroyed = true; }
    };

    // Installs a fresh scripted network as the process's network.
    static std::shared_ptr<ScriptedAdNetwork> Install();

    int bannerHeight = 85;  // pixels, of the adaptive size

    void Initialize(std::function<void()> onComplete) override;
    void SetRequestConfiguration(const AdRequestConfiguration& configuration) override;
    std::shared_ptr<RewardedAd> CreateRewardedAd(std::string_view unitId) override;
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(std::string_view unitId) override;
    std::shared_ptr<BannerView> CreateBannerView(std::string_view unitId, AdSize size,
                                                 AdPosition position) override;
    AdSize PortraitAnchoredAdaptiveBannerSize(int width) const override;
    void Pump(float) override {}
    bool ScreenShown(AdScreenInfo*) const override { return false; }

    // The events, on the newest advert of the kind.
    void CompleteInitialization();
    void FireLoaded(Kind kind);
    void FireFailedToLoad(Kind kind);
    void FireOpening();
    void FireEarned();
    void FireClosed(Kind kind = Kind::Rewarded);

    // What the game asked for.
    bool initializeCalled = false;
    std::vector<AdRequestConfiguration> configurations;
    std::vector<std::shared_ptr<Rewarded>> rewarded;
    std::vector<std::shared_ptr<Interstitial>> interstitials;
    std::vector<std::shared_ptr<Banner>> banners;
    int rewardedShows = 0;
    int interstitialShows = 0;

  private:
    std::function<void()> onInitialized_;
};

}  // namespace bw::test
