/*
 * Keeps the one advert network of the process, and an inert one that fills the slot whenever no
 * other is installed. Current reads a shared slot and Install replaces what it holds; the inert
 * network hands out real objects whose loads and shows do nothing, so callers need no null checks.
 * The slot shares ownership of its network, and nothing here locks it against a change from
 * another thread.
 */
#include "platform/services/AdNetwork.h"

namespace bw {

namespace {

// Holds every request forever: nothing loads, nothing is shown, no event fires.
class NeverFillRewarded : public RewardedAd {
  public:
    explicit NeverFillRewarded(std::string_view unit) : unit_(unit) {}
    const std::string& unitId() const override { return unit_; }
    void Load() override {}
    bool IsLoaded() const override { return false; }
    void Show() override {}

  private:
    std::string unit_;
};

class NeverFillInterstitial : public InterstitialAd {
  public:
    explicit NeverFillInterstitial(std::string_view unit) : unit_(unit) {}
    const std::string& unitId() const override { return unit_; }
    void Load() override {}
    bool IsLoaded() const override { return false; }
    void Show() override {}
    void Destroy() override {}

  private:
    std::string unit_;
};

class NeverFillBanner : public BannerView {
  public:
    NeverFillBanner(std::string_view unit, AdSize size, AdPosition position)
        : unit_(unit), size_(size), position_(position) {}
    const std::string& unitId() const override { return unit_; }
    AdSize size() const override { return size_; }
    AdPosition position() const override { return position_; }
    // Reports the height it was created with; a size taken from this network's adaptive size below
    // has height 0, so such a banner claims no room.
    float GetHeightInPixels() const override { return static_cast<float>(size_.height); }
    void Load() override {}
    void Show() override {}
    void Hide() override {}
    void Destroy() override {}

  private:
    std::string unit_;
    AdSize size_;
    AdPosition position_;
};

class NeverFillNetwork : public AdNetwork {
  public:
    // Drops the callback without calling it: a caller that waits for initialisation keeps waiting.
    void Initialize(std::function<void()>) override {}
    void SetRequestConfiguration(const AdRequestConfiguration&) override {}
    std::shared_ptr<RewardedAd> CreateRewardedAd(std::string_view unitId) override {
        return std::make_shared<NeverFillRewarded>(unitId);
    }
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(std::string_view unitId) override {
        return std::make_shared<NeverFillInterstitial>(unitId);
    }
    std::shared_ptr<BannerView> CreateBannerView(std::string_view unitId, AdSize size,
                                                 AdPosition position) override {
        return std::make_shared<NeverFillBanner>(unitId, size, position);
    }
    AdSize PortraitAnchoredAdaptiveBannerSize(int width) const override { return {width, 0}; }
    void Pump(float) override {}
    bool ScreenShown(AdScreenInfo*) const override { return false; }
};

// A function-local static is built on first use, so even code that runs during static
// initialisation finds a network here.
std::shared_ptr<AdNetwork>& Installed() {
    static std::shared_ptr<AdNetwork> network = std::make_shared<NeverFillNetwork>();
    return network;
}

}  // namespace

// The reference lasts only as long as something owns that network; fetch it again after an Install
// rather than keep it.
AdNetwork& AdNetwork::Current() {
    return *Installed();
}

void AdNetwork::Install(std::shared_ptr<AdNetwork> network) {
    Installed() = network ? std::move(network) : std::make_shared<NeverFillNetwork>();
}

}  // namespace bw
