/*
 * Simulates an advert network on the desktop with its own loads, full-screen adverts and banners.
 * Adverts hold a weak link to the network and ask it to load or show them; the network keeps
 * loading adverts and banners weakly and owns only the advert on screen. Loading, the video clock
 * and closing advance in Pump, which queues their events and then delivers them, while input
 * handlers merely mark the screen as closing. Two overlays draw banners and the full-screen advert
 * from that same state. The network must itself be held by a shared pointer, or its adverts cannot
 * reach it.
 */
#include "platform/services/DesktopAdNetwork.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteCatalog.h"

namespace bw {

namespace {

// The advert art is drawn for the 1080×1920 reference screen.
constexpr float kRefWidth = 1080.0f;
constexpr float kRefHeight = 1920.0f;
constexpr float kBannerRefHeight = 170.0f;
constexpr float kCloseSize = 96.0f;
// The close button covers the poster's top-right sparkle; the tag sits beside the top-left one.
// The tag pill is all border vertically, so it keeps its own 60 units of height.
constexpr Rect kCloseRef{920.0f, 32.0f, kCloseSize, kCloseSize};
constexpr Rect kTagRef{176.0f, 100.0f, 150.0f, 60.0f};
// Like the rectangles above, in units of the 1080-wide reference screen; SkipRect turns it into
// pixels for hit tests.
constexpr Rect kSkipRef{820.0f, 1766.0f, 220.0f, 60.0f};
constexpr float kTextWidth = 960.0f;        // titles shrink to fit inside it
constexpr float kHintWidth = 840.0f;        // the hint keeps a wider margin from the edges
constexpr float kTagPadding = 24.0f;        // a pill's word stays this much narrower than the pill
constexpr float kBannerTextWidth = 620.0f;  // from the tag to the banner's pictures
// The ink of the art's outlines: text on the yellow tag pills.
constexpr Color kTagInk = Color::Hex(0x23324f);

enum class AdType { Rewarded, Interstitial, Banner };

}  // namespace

// What every desktop advert shares: its unit, its load state and the way back to the network.
struct DesktopAdNetwork::Ad {
    AdType type = AdType::Rewarded;
    std::string unit;
    // Weak, as the game may keep an advert longer than the network; each call locks it and does
    // nothing once the network is gone.
    std::weak_ptr<DesktopAdNetwork> network;
    bool loading = false;
    bool loaded = false;
    bool destroyed = false;
    bool shown = false;  // banners: drawn while loaded
    // Seconds of the load delay still to run; meaningful only while `loading` is set.
    double remaining = 0.0;
    AdSize size;
    AdPosition position = AdPosition::Bottom;

    virtual ~Ad() = default;
    // Called from Pump alone; each kind of advert maps the shared event codes to its own typed
    // events.
    virtual void RaiseEvent(Raise event) = 0;
};

namespace {

using Net = DesktopAdNetwork;

class DesktopRewarded : public RewardedAd, public Net::Ad {
  public:
    const std::string& unitId() const override { return unit; }
    void Load() override {
        if (auto n = network.lock()) n->StartLoad(Self());
    }
    bool IsLoaded() const override { return loaded; }
    void Show() override {
        // The flag tells the screen to run the video clock and to hold back the close button until
        // the reward is earned.
        if (auto n = network.lock(); n && loaded) n->ShowScreen(Self(), true);
    }
    void RaiseEvent(Net::Raise event) override {
        const AdEventArgs none;
        switch (event) {
            case Net::Raise::Loaded:
                onAdLoaded.Invoke(this, none);
                break;
            case Net::Raise::FailedToLoad:
                onAdFailedToLoad.Invoke(this, NoFill());
                break;
            case Net::Raise::Opening:
                onAdOpening.Invoke(this, none);
                break;
            case Net::Raise::EarnedReward:
                onUserEarnedReward.Invoke(this, Reward());
                break;
            case Net::Raise::Closed:
                onAdClosed.Invoke(this, none);
                break;
        }
    }
    // Set by the network right after creation, so that a member function can pass on an owning
    // pointer to itself. It must stay weak: an owning one would keep the advert alive forever.
    std::weak_ptr<DesktopRewarded> self;

  private:
    std::shared_ptr<Net::Ad> Self() { return self.lock(); }
    static const AdError& NoFill() {
        static const AdError error{3, "No fill"};
        return error;
    }
    static const AdReward& Reward() {
        static const AdReward reward{"Reward", 1.0};
        return reward;
    }
};

class DesktopInterstitial : public InterstitialAd, public Net::Ad {
  public:
    const std::string& unitId() const override { return unit; }
    void Load() override {
        if (auto n = network.lock(); n && !destroyed) n->StartLoad(self.lock());
    }
    bool IsLoaded() const override { return loaded && !destroyed; }
    void Show() override {
        if (auto n = network.lock(); n && IsLoaded()) n->ShowScreen(self.lock(), false);
    }
    void Destroy() override {
        // A load still under way is not searched for here; Pump drops its entry when it next meets
        // a destroyed advert.
        destroyed = true;
        loaded = loading = false;
    }
    void RaiseEvent(Net::Raise event) override {
        // Events queued before Destroy may still be waiting, and they are swallowed here.
        if (destroyed) return;
        // Its loaded and failed events exist in an SDK too; the game listens only to closed.
        if (event == Net::Raise::Closed) onAdClosed.Invoke(this, AdEventArgs{});
    }
    std::weak_ptr<DesktopInterstitial> self;
};

class DesktopBanner : public BannerView, public Net::Ad {
  public:
    const std::string& unitId() const override { return unit; }
    AdSize size() const override { return Ad::size; }
    AdPosition position() const override { return Ad::position; }
    float GetHeightInPixels() const override { return static_cast<float>(Ad::size.height); }
    void Load() override {
        if (auto n = network.lock(); n && !destroyed) n->StartLoad(self.lock());
    }
    // Only sets a flag, which works before the load ends too: the banner then appears as soon as
    // it is loaded.
    void Show() override { shown = true; }
    void Hide() override { shown = false; }
    void Destroy() override {
        destroyed = true;
        loaded = loading = shown = false;
        // Takes the banner off the drawing list at once, without waiting for the game to release
        // its last reference.
        if (auto n = network.lock()) n->Forget(this);
    }
    void RaiseEvent(Net::Raise event) override {
        if (destroyed) return;
        static const AdError noFill{3, "No fill"};
        switch (event) {
            case Net::Raise::Loaded:
                onAdLoaded.Invoke(this, AdEventArgs{});
                break;
            case Net::Raise::FailedToLoad:
                onAdFailedToLoad.Invoke(this, noFill);
                break;
            case Net::Raise::Opening:
                onAdOpening.Invoke(this, AdEventArgs{});
                break;
            case Net::Raise::Closed:
                onAdClosed.Invoke(this, AdEventArgs{});
                break;
            // A banner has no reward; the case is listed so that the switch covers the whole
            // enumeration.
            case Net::Raise::EarnedReward:
                break;
        }
    }
    std::weak_ptr<DesktopBanner> self;
};

// Screen rectangles in reference units (y down), turned into viewport pixels by `scale`.
Rect Scaled(Rect r, float scale) {
    return {r.x * scale, r.y * scale, r.w * scale, r.h * scale};
}

void DrawQuad(Renderer& renderer, int sprite, Rect r, Color color, ImageMode mode, float scale) {
    SpriteDraw draw;
    // A negative index asks for a plain quad in `color`, as used for the backdrop and the progress
    // bar.
    draw.sprite = sprite;
    // Sprite-local units are reference units with y up; the quad's centre sits at the rect's.
    draw.toScreen =
        Affine2{scale, 0.0f, 0.0f, -scale, (r.x + r.w * 0.5f) * scale, (r.y + r.h * 0.5f) * scale};
    // Left in reference units, since toScreen already applies the scale; scaling here as well
    // would apply it twice.
    draw.size = {r.w, r.h};
    draw.color = color;
    draw.mode = mode;
    draw.unitsPerSvg = 1.0f;
    renderer.DrawSprite(draw);
}

// The sprite's index, or -1 (drawn as a plain quad) with one warning per missing name.
int SpriteIndex(Renderer& renderer, const char* name) {
    const int index = renderer.Sprites().Find(name);
    if (index < 0) {
        static std::string warned;
        if (warned.find(name) == std::string::npos) {
            warned.append(name).push_back(' ');
            Log::Warning(std::string("Ad screen: no sprite '") + name + "'");
        }
    }
    return index;
}

// Shrinks to fit `maxWidth` (reference units): a word can be much longer in another language.
void DrawCentredText(Renderer& renderer, std::string_view text, float centreX, float centreY,
                     float refSize, Color color, bool bold, float scale,
                     float maxWidth = kTextWidth) {
    // Font size in viewport pixels. Measured widths are in the same pixels, which is why maxWidth
    // is scaled before they are compared.
    float px = refSize * scale;
    Vec2 size = renderer.MeasureText(text, px, bold);
    if (size.x > maxWidth * scale) {
        // Shrinks in proportion: a text 1200 wide with room for 960 gets 0.8 of its size. It is
        // measured again because centring needs the new width and height.
        px *= maxWidth * scale / size.x;
        size = renderer.MeasureText(text, px, bold);
    }
    renderer.DrawText(text, {centreX * scale - size.x * 0.5f, centreY * scale - size.y * 0.5f}, px,
                      color, bold);
}

}  // namespace

DesktopAdNetwork::DesktopAdNetwork(DesktopAdSettings settings)
    : settings_(std::move(settings)), random_(settings_.seed ^ 0x9e3779b97f4a7c15ULL) {
    // Both callbacks capture `this`, so the ids are kept and the destructor removes the overlays
    // before the object goes.
    overlayId_ = Graphics::AddOverlay(kOverlayOrder, [this](Renderer& r) { Draw(r); });
    bannerOverlayId_ =
        Graphics::AddOverlay(kBannerOverlayOrder, [this](Renderer& r) { DrawBanners(r); });
}

DesktopAdNetwork::~DesktopAdNetwork() {
    Graphics::RemoveOverlay(overlayId_);
    Graphics::RemoveOverlay(bannerOverlayId_);
    // The captures also point at this object and are in place only while a screen is up, so input
    // taken by others is left alone otherwise.
    if (screen_.ad) {
        Input::ClearPointerCapture();
        Input::ClearKeyCapture();
    }
}

double DesktopAdNetwork::NextRandom() {
    // splitmix64: a stream of its own, so adverts never shift the game's random draws.
    uint64_t z = (random_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    z ^= z >> 31;
    // Keeps the top 53 bits, as many as a double holds exactly, and divides by 2^53: the result
    // runs from 0 up to but not including 1.
    return static_cast<double>(z >> 11) * (1.0 / 9007199254740992.0);
}

// Only stores the callback; the next Pump calls it, so it never runs inside this call. A second
// Initialize before that replaces the first callback.
void DesktopAdNetwork::Initialize(std::function<void()> onComplete) {
    onInitialized_ = std::move(onComplete);
}

void DesktopAdNetwork::SetRequestConfiguration(const AdRequestConfiguration& configuration) {
    configuration_ = configuration;
}

std::shared_ptr<RewardedAd> DesktopAdNetwork::CreateRewardedAd(std::string_view unitId) {
    auto ad = std::make_shared<DesktopRewarded>();
    ad->self = ad;
    ad->type = AdType::Rewarded;
    ad->unit.assign(unitId);
    // Empty if no shared pointer owns the network; the advert's loads and shows would then
    // silently do nothing.
    ad->network = weak_from_this();
    return ad;
}

std::shared_ptr<InterstitialAd> DesktopAdNetwork::CreateInterstitialAd(std::string_view unitId) {
    auto ad = std::make_shared<DesktopInterstitial>();
    ad->self = ad;
    ad->type = AdType::Interstitial;
    ad->unit.assign(unitId);
    ad->network = weak_from_this();
    return ad;
}

std::shared_ptr<BannerView> DesktopAdNetwork::CreateBannerView(std::string_view unitId, AdSize size,
                                                               AdPosition position) {
    auto ad = std::make_shared<DesktopBanner>();
    ad->self = ad;
    ad->type = AdType::Banner;
    ad->unit.assign(unitId);
    ad->network = weak_from_this();
    // Qualified because DesktopBanner's own size() and position() hide the data members of the
    // same names.
    ad->Ad::size = size;
    ad->Ad::position = position;
    ad->shown = true;
    // Converts to a weak pointer, so the list does not keep a banner alive that the game has
    // dropped.
    banners_.push_back(ad);
    return ad;
}

AdSize DesktopAdNetwork::PortraitAnchoredAdaptiveBannerSize(int width) const {
    // Only kFullWidth is replaced by the viewport's width; any other width is used as given. A
    // width of 540 gives 540 * 170 / 1080 = 85 pixels of height.
    const int w = width == kFullWidth ? Camera::ViewportWidth() : width;
    // The house banner keeps its 1080×170 proportions at any width.
    return {w, static_cast<int>(std::lround(static_cast<float>(w) * kBannerRefHeight / kRefWidth))};
}

void DesktopAdNetwork::StartLoad(const std::shared_ptr<Ad>& ad) {
    // A second request during a load, or with an advert ready, is ignored: it brings no second
    // event and does not restart the delay.
    if (!ad || ad->loading || ad->loaded || ad->destroyed) return;
    ad->loading = true;
    ad->remaining = settings_.loadDelaySeconds;
    loading_.push_back(ad);
}

// Events wait here until Pump delivers them. The entry holds the advert weakly, so one released
// before delivery gets nothing.
void DesktopAdNetwork::Queue(const std::shared_ptr<Ad>& ad, Raise event) {
    events_.Enqueue(Pending{ad, event});
}

void DesktopAdNetwork::Forget(const Ad* ad) {
    // Clears out expired banners in the same pass; `ad` is only compared, never dereferenced.
    std::erase_if(banners_, [ad](const std::weak_ptr<Ad>& w) {
        auto a = w.lock();
        return !a || a.get() == ad;
    });
}

void DesktopAdNetwork::ShowScreen(const std::shared_ptr<Ad>& ad, bool rewarded) {
    // The refusal comes before `loaded` is cleared, so an advert turned away keeps its load and
    // can be shown later.
    if (!ad || screen_.ad) return;  // one full-screen advert at a time
    ad->loaded = false;             // a shown advert is used up
    // Starts the clock, the reward, the pressed control and the closing mark afresh for this
    // advert.
    screen_ = Screen{};
    screen_.ad = ad;
    screen_.rewarded = rewarded;
    // From here until Pump closes the screen, pointer and key input go to the advert; both
    // captures must be released together with screen_.ad.
    Input::SetPointerCapture(
        [this](PointerPhase phase, Vec2 p) { OnPointer(static_cast<int>(phase), p); });
    Input::SetKeyCapture([this](Key key) { OnKey(key); });
    Queue(ad, Raise::Opening);
}

// Skip disappears the moment the reward is earned, which is also when the close button of a
// rewarded advert lights up, so just one of the two works at a time.
bool DesktopAdNetwork::SkipOffered() const {
    return screen_.rewarded && settings_.skippable && !screen_.earned;
}

// Copies the texts alone, leaving timings, fill rate and test ids as they were. A screen already
// up shows the new words at its next draw, as drawing reads settings_ directly.
void DesktopAdNetwork::SetScreenTexts(const DesktopAdSettings& texts) {
    settings_.rewardedTitle = texts.rewardedTitle;
    settings_.interstitialTitle = texts.interstitialTitle;
    settings_.testTitle = texts.testTitle;
    settings_.tag = texts.tag;
    settings_.countdown = texts.countdown;
    settings_.rewardReady = texts.rewardReady;
    settings_.skip = texts.skip;
    settings_.interstitialHint = texts.interstitialHint;
    settings_.bannerText = texts.bannerText;
}

bool DesktopAdNetwork::CloseEnabled() const {
    // An interstitial can be closed from the start, a rewarded advert only after its video has
    // run.
    return screen_.ad && (!screen_.rewarded || screen_.earned);
}

Rect DesktopAdNetwork::CloseRect() const {
    const float scale = static_cast<float>(Camera::ViewportWidth()) / kRefWidth;
    return Scaled(kCloseRef, scale);
}

Rect DesktopAdNetwork::SkipRect() const {
    const float scale = static_cast<float>(Camera::ViewportWidth()) / kRefWidth;
    return Scaled(kSkipRef, scale);
}

void DesktopAdNetwork::OnPointer(int phase, Vec2 p) {
    if (!screen_.ad || screen_.closing) return;
    // A small margin around the close button, as a finger is wider than a pixel.
    Rect close = CloseRect();
    // A quarter of the width on each side: in reference units 96 becomes 96 + 2 * 24 = 144,
    // reaching from x 896 to 1040.
    const float slop = close.w * 0.25f;
    close = {close.x - slop, close.y - slop, close.w + 2 * slop, close.h + 2 * slop};
    // 1 is the close button, 2 the Skip, 0 neither; the close button is tested first and counts
    // even while dimmed.
    const int over = close.Contains(p) ? 1 : (SkipOffered() && SkipRect().Contains(p) ? 2 : 0);
    if (phase == static_cast<int>(PointerPhase::Down)) {
        screen_.pressed = over;
    } else if (phase == static_cast<int>(PointerPhase::Up)) {
        // Press and release must land on the same control, so sliding off cancels and sliding on
        // does not trigger.
        const bool tapped = over != 0 && over == screen_.pressed;
        screen_.pressed = 0;
        if (!tapped) return;
        // Whether closing is allowed is decided at the release: a press on the dimmed button
        // counts if the reward is earned before the finger lifts.
        if (over == 1 && CloseEnabled()) screen_.closing = true;
        if (over == 2 && SkipOffered()) screen_.closing = true;
    }
}

void DesktopAdNetwork::OnKey(Key key) {
    if (!screen_.ad || screen_.closing) return;
    if (key != Key::Enter && key != Key::Escape) return;
    // Enter presses the close button once it is lit; Esc is the way back out at any time it
    // is offered: the lit close button, or before that the Skip, which gives no reward.
    if (CloseEnabled() || (key == Key::Escape && SkipOffered())) screen_.closing = true;
}

void DesktopAdNetwork::Pump(float unscaledDelta) {
    if (onInitialized_) {
        // Taken out and cleared before the call, so a callback that calls Initialize again leaves
        // its new one in place for the next Pump.
        auto done = std::move(onInitialized_);
        onInitialized_ = nullptr;
        done();
    }

    // Loads finish after the delay; each one fills by the fill rate.
    for (size_t i = 0; i < loading_.size();) {
        auto ad = loading_[i].lock();
        // Entries of released or destroyed advert objects end here without an event. The index
        // stays put after an erase, as the next entry has moved into this place.
        if (!ad || ad->destroyed || !ad->loading) {
            loading_.erase(loading_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ad->remaining -= unscaledDelta;
        // The tolerance absorbs rounding from many small steps, which could otherwise cost an
        // extra Pump. Even a delay of 0 is settled here and not inside Load.
        if (ad->remaining > 1e-9) {
            ++i;
            continue;
        }
        ad->loading = false;
        // The draw is always below 1, so a fill rate of 1 fills every load and a rate of 0 none.
        const bool filled = NextRandom() < static_cast<double>(settings_.fillRate);
        // IsLoaded is already true when onAdLoaded arrives, so its handler may show the advert
        // straight away.
        ad->loaded = filled;
        Queue(ad, filled ? Raise::Loaded : Raise::FailedToLoad);
        loading_.erase(loading_.begin() + static_cast<std::ptrdiff_t>(i));
    }

    if (screen_.ad) {
        screen_.elapsed += unscaledDelta;
        // Tested before closing, so when both fall in one Pump the reward is queued, and
        // delivered, ahead of onAdClosed.
        if (screen_.rewarded && !screen_.earned &&
            screen_.elapsed >= static_cast<double>(settings_.videoSeconds) - 1e-9) {
            screen_.earned = true;
            Queue(screen_.ad, Raise::EarnedReward);
        }
        if (screen_.closing) {
            // Holds the advert while the screen is reset; resetting first would drop the owning
            // pointer, perhaps the last one, before Closed is queued.
            std::shared_ptr<Ad> closed = std::move(screen_.ad);
            screen_ = Screen{};
            // Input is handed back before onAdClosed is delivered, so a handler can show another
            // advert and its captures are not cleared afterwards.
            Input::ClearPointerCapture();
            Input::ClearKeyCapture();
            Queue(closed, Raise::Closed);
        }
    }

    // Only what was queued before delivery starts: a handler's new load reports next time.
    const size_t count = events_.Count();
    for (size_t i = 0; i < count; ++i) {
        // Removed from the queue before the handler runs, so events the handler queues go behind
        // the rest and wait for the next Pump.
        Pending pending = events_.Dequeue();
        // Held for the whole call: a handler may drop its last reference to the sender.
        if (std::shared_ptr<Ad> ad = pending.ad.lock()) ad->RaiseEvent(pending.event);
    }
}

bool DesktopAdNetwork::ScreenShown(AdScreenInfo* info) const {
    if (!screen_.ad) return false;
    if (info) {
        info->rewarded = screen_.rewarded;
        // Once closing is under way neither control is reported as usable, matching OnPointer,
        // which ignores taps from then on.
        info->closeEnabled = CloseEnabled() && !screen_.closing;
        info->closeButton = CloseRect();
        info->skipOffered = SkipOffered() && !screen_.closing;
        info->skipButton = SkipRect();
    }
    return true;
}

bool DesktopAdNetwork::IsTestAdvert(const std::string& unitId) const {
    const auto& units = settings_.testUnitIds;
    if (std::find(units.begin(), units.end(), unitId) != units.end()) return true;
    // A listed device makes every unit a test advert; an empty device id is never looked up, so it
    // cannot match an empty entry.
    const auto& devices = configuration_.testDeviceIds;
    return !settings_.deviceId.empty() &&
           std::find(devices.begin(), devices.end(), settings_.deviceId) != devices.end();
}

void DesktopAdNetwork::Draw(Renderer& renderer) {
    const float scale = static_cast<float>(renderer.Width()) / kRefWidth;
    if (screen_.ad) DrawScreen(renderer, scale);
}

void DesktopAdNetwork::DrawBanners(Renderer& renderer) {
    const float scale = static_cast<float>(renderer.Width()) / kRefWidth;
    for (const auto& weak : banners_)
        if (auto banner = weak.lock(); banner && banner->loaded && banner->shown) {
            DrawBanner(renderer, scale);
            // Only the first loaded and shown banner in creation order is drawn, so several at
            // once do not overlap.
            break;
        }
}

void DesktopAdNetwork::DrawBanner(Renderer& renderer, float scale) {
    const float h = kBannerRefHeight;
    // The viewport's height in reference units less the banner's: at 1080×1920 the banner starts
    // at 1750.
    const float top = static_cast<float>(renderer.Height()) / scale - h;
    DrawQuad(renderer, SpriteIndex(renderer, "ad_banner"), {0.0f, top, kRefWidth, h},
             Color::White(), ImageMode::Simple, scale);
    DrawQuad(renderer, SpriteIndex(renderer, "ad_tag"), {14.0f, top + 14.0f, 90.0f, 44.0f},
             Color::White(), ImageMode::Sliced, scale);
    DrawCentredText(renderer, settings_.tag, 59.0f, top + 35.0f, 26.0f, kTagInk, true, scale,
                    90.0f - kTagPadding);
    // The words keep clear of the bubbles and the mascot at the banner's right end.
    float px = 44.0f * scale;
    // Sized like DrawCentredText but set from a fixed left edge, so a short text stays next to the
    // tag.
    Vec2 size = renderer.MeasureText(settings_.bannerText, px, true);
    if (size.x > kBannerTextWidth * scale) {
        px *= kBannerTextWidth * scale / size.x;
        size = renderer.MeasureText(settings_.bannerText, px, true);
    }
    renderer.DrawText(settings_.bannerText,
                      {120.0f * scale, (top + h * 0.5f) * scale - size.y * 0.5f}, px,
                      Color::White(), true);
}

void DesktopAdNetwork::DrawScreen(Renderer& renderer, float scale) {
    const float height = static_cast<float>(renderer.Height()) / scale;
    // Fills the full height of the viewport, as the poster is only 1920 units tall and leaves a
    // strip uncovered on a taller screen.
    DrawQuad(renderer, -1, {0.0f, 0.0f, kRefWidth, height}, Color::Hex(0x120a26), ImageMode::Simple,
             scale);
    DrawQuad(renderer, SpriteIndex(renderer, "ad_house"), {0.0f, 0.0f, kRefWidth, kRefHeight},
             Color::White(), ImageMode::Simple, scale);

    const Color light = Color::White();
    // The test title wins over both others, whichever kind of advert is up.
    const std::string& title = IsTestAdvert(screen_.ad->unit) ? settings_.testTitle
                               : screen_.rewarded             ? settings_.rewardedTitle
                                                              : settings_.interstitialTitle;
    DrawCentredText(renderer, title, kRefWidth * 0.5f, 310.0f, 84.0f, light, true, scale);

    // The "Ad" tag at the top left and the close button at the top right.
    DrawQuad(renderer, SpriteIndex(renderer, "ad_tag"), kTagRef, Color::White(), ImageMode::Sliced,
             scale);
    DrawCentredText(renderer, settings_.tag, kTagRef.x + kTagRef.w * 0.5f,
                    kTagRef.y + kTagRef.h * 0.5f - 2.0f, 40.0f, kTagInk, true, scale,
                    kTagRef.w - kTagPadding);
    const bool enabled = CloseEnabled();
    // Dimmed until it works, from the same CloseEnabled that decides whether a tap or key closes
    // the screen.
    DrawQuad(renderer, SpriteIndex(renderer, "ad_close"), kCloseRef,
             enabled ? Color::White() : Color{1.0f, 1.0f, 1.0f, 0.55f}, ImageMode::Simple, scale);

    if (screen_.rewarded) {
        const double video = static_cast<double>(settings_.videoSeconds);
        // Stops at 0, since the clock runs on after the video has ended while the screen stays up.
        const double left = std::max(0.0, video - screen_.elapsed);
        const char* text = settings_.rewardReady.c_str();
        if (!screen_.earned) {
            // Whole seconds left, rounded up: the number a player sees tick down. No heap use.
            char seconds[16];
            // With 4.2 seconds left it reads 5, and it reaches 0 only when no time remains.
            std::snprintf(seconds, sizeof seconds, "%d", static_cast<int>(std::ceil(left)));
            const std::string& format = settings_.countdown;
            const size_t at = format.find("{0}");
            if (at == std::string::npos) {
                // A text without the placeholder still shows the number, after a space.
                std::snprintf(countdownText_, sizeof countdownText_, "%s %s", format.c_str(),
                              seconds);
            } else {
                // Writes the part before {0}, the number, then what follows the three characters
                // of the placeholder: "Wait {0} s" with 5 gives "Wait 5 s". A longer result is cut
                // at the buffer's size.
                std::snprintf(countdownText_, sizeof countdownText_, "%.*s%s%s",
                              static_cast<int>(at), format.c_str(), seconds,
                              format.c_str() + at + 3);
            }
            // The buffer is a member because `text` is used after this block, where a local array
            // would no longer exist.
            text = countdownText_;
        }
        DrawCentredText(renderer, text, kRefWidth * 0.5f, 1530.0f, 64.0f, light, true, scale);
        // The progress of the video under the countdown.
        const float barW = 760.0f;
        const float x = (kRefWidth - barW) * 0.5f;
        DrawQuad(renderer, -1, {x, 1620.0f, barW, 18.0f}, Color{1.0f, 1.0f, 1.0f, 0.3f},
                 ImageMode::Simple, scale);
        // The share already played: 30 seconds with 12 left gives 0.6, or 456 of the bar's 760
        // units. A video of no length counts as finished, which also avoids dividing by zero.
        const float done = video > 0.0 ? static_cast<float>(1.0 - left / video) : 1.0f;
        DrawQuad(renderer, -1, {x, 1620.0f, barW * done, 18.0f}, Color::Hex(0xffd23f),
                 ImageMode::Simple, scale);
        if (SkipOffered()) {
            const Rect skip = SkipRect();
            // SkipRect answers in pixels for hit tests; dividing returns it to the reference units
            // that the drawing calls scale themselves.
            const Rect ref{skip.x / scale, skip.y / scale, skip.w / scale, skip.h / scale};
            DrawQuad(renderer, SpriteIndex(renderer, "ad_tag"), ref, Color{1.0f, 1.0f, 1.0f, 0.8f},
                     ImageMode::Sliced, scale);
            DrawCentredText(renderer, settings_.skip, ref.x + ref.w * 0.5f, ref.y + ref.h * 0.5f,
                            40.0f, kTagInk, true, scale, ref.w - kTagPadding);
        }
    } else {
        DrawCentredText(renderer, settings_.interstitialHint, kRefWidth * 0.5f, 1575.0f, 52.0f,
                        light, false, scale, kHintWidth);
    }
}

}  // namespace bw
