// The ad network of the desktop game: a simulated network whose adverts load after a short
// delay (or fail, by the fill rate) and show as a full-screen screen drawn over everything,
// with the house advert, a countdown and a close button. While that screen is up it takes the
// pointer and the keys, so the game below gets neither: Enter or Esc closes the advert once
// its close button is lit, and Esc before that is the Skip (no reward) where one is offered.
// A banner is a strip at the bottom of the screen.
//
// It runs on its own clock (the unscaled time given to Pump), so a paused game still counts
// the video down, and on its own random stream seeded from the game's seed, so headless runs
// repeat exactly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/RingQueue.h"
#include "platform/services/AdNetwork.h"

namespace bw {

class Renderer;

struct DesktopAdSettings {
    float fillRate = 1.0f;          // 0..1: the share of loads that fill
    float loadDelaySeconds = 1.0f;  // from Load to the loaded (or failed) event
    float videoSeconds = 5.0f;      // the countdown of a rewarded video
    // A rewarded video offers a skip control that closes it early, without the reward.
    bool skippable = true;
    uint64_t seed = 0;
    std::string deviceId;                  // this machine's id as a test device
    std::vector<std::string> testUnitIds;  // units that serve test adverts

    // Texts on the advert screens; "{0}" in `countdown` is the seconds left.
    std::string rewardedTitle = "Rewarded video";
    std::string interstitialTitle = "Advert";
    std::string testTitle = "Test ad";
    std::string tag = "Ad";
    std::string countdown = "Reward in {0}";
    std::string rewardReady = "Reward earned";
    std::string skip = "Skip";
    std::string interstitialHint = "Close the advert to go on";
    std::string bannerText = "Play Brindlewick";
};

class DesktopAdNetwork : public AdNetwork, public std::enable_shared_from_this<DesktopAdNetwork> {
  public:
    // The full-screen advert: above every canvas overlay (order 0) and the shell's transition
    // screens.
    static constexpr int kOverlayOrder = 1000;
    // The banner: above the game's canvases, under a transition screen (which draws in a pass
    // of a higher order), as a banner at the screen's edge sits under anything the game shows
    // over its whole screen.
    static constexpr int kBannerOverlayOrder = 500;

    // Create through std::make_shared: adverts keep a weak link back to the network.
    explicit DesktopAdNetwork(DesktopAdSettings settings);
    ~DesktopAdNetwork() override;
    DesktopAdNetwork(const DesktopAdNetwork&) = delete;
    DesktopAdNetwork& operator=(const DesktopAdNetwork&) = delete;

    void Initialize(std::function<void()> onComplete) override;
    void SetRequestConfiguration(const AdRequestConfiguration& configuration) override;
    std::shared_ptr<RewardedAd> CreateRewardedAd(std::string_view unitId) override;
    std::shared_ptr<InterstitialAd> CreateInterstitialAd(std::string_view unitId) override;
    std::shared_ptr<BannerView> CreateBannerView(std::string_view unitId, AdSize size,
                                                 AdPosition position) override;
    AdSize PortraitAnchoredAdaptiveBannerSize(int width) const override;
    void Pump(float unscaledDelta) override;
    bool ScreenShown(AdScreenInfo* info) const override;

    const DesktopAdSettings& settings() const { return settings_; }
    // The words of the advert screens and the banner, again (another language); the
    // network's behaviour stays as it was built.
    void SetScreenTexts(const DesktopAdSettings& texts);

    // Internal parts shared with the advert objects.
    struct Ad;
    enum class Raise { Loaded, FailedToLoad, Opening, EarnedReward, Closed };
    void StartLoad(const std::shared_ptr<Ad>& ad);
    void Queue(const std::shared_ptr<Ad>& ad, Raise event);
    void ShowScreen(const std::shared_ptr<Ad>& ad, bool rewarded);
    void Forget(const Ad* ad);

  private:
    struct Pending {
        std::weak_ptr<Ad> ad;
        Raise event = Raise::Loaded;
    };
    struct Screen {
        std::shared_ptr<Ad> ad;  // kept alive until it closes, as the SDK keeps what it shows
        bool rewarded = false;
        bool earned = false;
        bool closing = false;
        double elapsed = 0.0;
        int pressed = 0;  // 0 none, 1 close, 2 skip: the control the finger went down on
    };

    bool CloseEnabled() const;
    Rect CloseRect() const;  // viewport pixels
    Rect SkipRect() const;
    bool SkipOffered() const;
    void OnPointer(int phase, Vec2 position);
    void OnKey(Key key);
    void Draw(Renderer& renderer);
    void DrawBanners(Renderer& renderer);
    void DrawScreen(Renderer& renderer, float scale);
    void DrawBanner(Renderer& renderer, float scale);
    bool IsTestAdvert(const std::string& unitId) const;
    double NextRandom();

    DesktopAdSettings settings_;
    AdRequestConfiguration configuration_;
    std::function<void()> onInitialized_;
    std::vector<std::weak_ptr<Ad>> loading_;
    std::vector<std::weak_ptr<Ad>> banners_;
    RingQueue<Pending> events_{32};
    Screen screen_;
    int overlayId_ = 0;
    int bannerOverlayId_ = 0;
    uint64_t random_ = 0;
    char countdownText_[64] = {};
};

}  // namespace bw
