// The desktop advert screens drawn by the real backend over the start scene. The pictures are
// kept in the temp folder (bw_ads_test/) for a look.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Input.h"
#include "platform/locale/Localization.h"
#include "platform/render/Drawable.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteCatalog.h"
#include "platform/services/DesktopAdNetwork.h"
#include "shell/LoadScene.h"
#include "shell/LocalizationManager.h"
#include "shell/ads/AdMobManager.h"
#include "shell/ads/AdSettings.h"
#include "shell/ads/Interstitial.h"
#include "support/Harness.h"
#include "support/OffscreenRenderer.h"
#include "support/Pixels.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

using test::At;
using test::Near;
using test::Pixel;

// How many pixels of a rectangle are close to a colour.
int CountNear(SDL_Surface* s, Rect r, Pixel colour, int tolerance) {
    // Both ends are cut to whole pixels and the far edge is left out: {50, 770, 440, 36} covers x
    // 50 to 489 and y 770 to 805.
    int n = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
            if (Near(At(s, x, y), colour, tolerance)) ++n;
        }
    return n;
}

// Draws through an offscreen renderer that Graphics points at while a test runs. The tests make
// their Harness as a local, so it is destroyed before TearDown takes away the network, the
// manager's state and the renderer.
class AdScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        sdl = test::OffscreenRenderer(&error);
        // A failed assertion here skips the test body, yet TearDown still runs.
        ASSERT_NE(sdl, nullptr) << error;
        Graphics::SetRenderer(sdl.get());
        AdMobManager::ForgetForTests();
        dir = fs::temp_directory_path() / "bw_ads_test";
        fs::create_directories(dir);
    }
    void TearDown() override {
        AdNetwork::Install(nullptr);
        AdMobManager::ForgetForTests();
        Interstitial::firstStart = true;
        // Graphics lets go of the renderer before the sdl member that owns it is destroyed with
        // the fixture.
        Graphics::SetRenderer(nullptr);
    }
    std::shared_ptr<DesktopAdNetwork> MakeNetwork() {
        DesktopAdSettings s;
        // The rewarded test is timed against these 5 seconds: it looks at 2.0 s, still in the
        // countdown, and at 5.1 s, just past it.
        s.videoSeconds = 5.0f;
        AdSettings::FillScreenTexts(s);
        auto network = std::make_shared<DesktopAdNetwork>(s);
        AdNetwork::Install(network);
        return network;
    }
    // The result screen with an interstitial shown over it.
    std::shared_ptr<DesktopAdNetwork> ShowInterstitialOverResult(test::Harness& h) {
        // The network goes in before the manager is created, and 1.5 seconds of pumping give the
        // advert time to load before it is asked for. The direct show call goes past the launch
        // and interval checks tied to the Interstitial component.
        auto network = MakeNetwork();
        AdMobManager::CreateService(false);
        h.Load(kSceneResult);
        Run(h, 1.5);
        AdMobManager::ShowInterstitialAd();
        Run(h, 0.1);
        return network;
    }
    void Run(test::Harness& h, double seconds) {
        // The 1e-9 absorbs rounding in the summed frame times; without it a clock a hair short of
        // the end would run one frame more. The pump comes before the frame, so that frame already
        // sees what the network changed.
        const double end = Time::unscaledTime() + seconds - 1e-9;
        while (Time::unscaledTime() < end) {
            AdNetwork::Current().Pump(Time::kHeadlessFrame);
            h.Frames(1);
        }
    }
    SDL_Surface* Shot(const char* name) {
        // The picture is read back from the saved file, so the kept file is what the test judged.
        // The caller frees the surface, and must check it for null first, as a failed load doesn't
        // stop the test here.
        Graphics::RenderFrame();
        const fs::path file = dir / name;
        EXPECT_TRUE(sdl->SaveScreenshot(file.string()));
        SDL_Surface* img = IMG_Load(file.string().c_str());
        EXPECT_NE(img, nullptr) << IMG_GetError();
        return img;
    }

    std::unique_ptr<SdlRenderer> sdl;
    fs::path dir;
};

TEST_F(AdScreenTest, TheRewardedScreenCoversTheGameAndItsCloseButtonLightsUpAtTheEnd) {
    test::Harness h;
    auto network = MakeNetwork();
    AdMobManager::CreateService(false);
    h.Load(kSceneStart);
    Run(h, 1.5);
    SDL_Surface* start = Shot("ads_start.png");
    ASSERT_TRUE(start);
    ASSERT_TRUE(AdMobManager::RewardedIsReady());

    AdMobManager::ShowRewardedAd(nullptr);
    Run(h, 2.0);
    AdScreenInfo info;
    ASSERT_TRUE(network->ScreenShown(&info));
    SDL_Surface* playing = Shot("ads_rewarded.png");
    Run(h, 3.1);
    ASSERT_TRUE(network->ScreenShown(&info));
    ASSERT_TRUE(info.closeEnabled);
    SDL_Surface* done = Shot("ads_rewarded_done.png");
    ASSERT_TRUE(playing && done);

    // The play button's middle is covered.
    const Pixel under = At(start, 270, 790);
    const Pixel over = At(playing, 270, 790);
    EXPECT_GT(std::abs(under.r - over.r) + std::abs(under.g - over.g) + std::abs(under.b - over.b),
              60);
    // The close button is faded during the countdown: its dark ink shows only once lit.
    const Pixel ink{0x23, 0x32, 0x4f};
    // The lit button sets the scale for the faded one: with lit = 81 the playing shot may hold at
    // most 39 ink pixels, as 81 / 2 gives 40 and the comparison is strict.
    const int lit = CountNear(done, info.closeButton, ink, 24);
    EXPECT_GT(lit, 80);
    EXPECT_LT(CountNear(playing, info.closeButton, ink, 24), lit / 2) << lit;
    SDL_FreeSurface(start);
    SDL_FreeSurface(playing);
    SDL_FreeSurface(done);
}

TEST_F(AdScreenTest, AnInterstitialCanBeClosedAtOnce) {
    test::Harness h;
    auto network = ShowInterstitialOverResult(h);
    AdScreenInfo info;
    ASSERT_TRUE(network->ScreenShown(&info));
    EXPECT_FALSE(info.rewarded);
    EXPECT_TRUE(info.closeEnabled);
    SDL_Surface* shot = Shot("ads_interstitial.png");
    ASSERT_TRUE(shot);
    SDL_FreeSurface(shot);
    const Vec2 close{info.closeButton.x + info.closeButton.w * 0.5f,
                     info.closeButton.y + info.closeButton.h * 0.5f};
    Input::FeedPointerDown(close);
    // The press gets a frame of its own before the release is fed.
    Run(h, 1.0 / 60.0);
    Input::FeedPointerUp(close);
    Run(h, 1.0 / 60.0);
    EXPECT_FALSE(network->ScreenShown(nullptr));
}

// The interstitial's hint keeps clear of the screen's edges in every language: no letter in
// the outer 100 units on either side of its line, while the middle carries the words.
TEST_F(AdScreenTest, TheInterstitialHintKeepsAMarginInEveryLanguage) {
    // The hint's line on the 540 x 960 shot (half a unit a pixel) and the margin, in pixels.
    constexpr int kLineTop = 770;
    constexpr int kLineHeight = 36;
    constexpr int kMargin = 50;
    const Pixel white{255, 255, 255};
    for (const char* lang : {"en", "ru", "es"}) {
        SCOPED_TRACE(lang);
        test::Harness h;
        LocalizationManager::CreateService(lang);
        // Without this check the three passes could all measure one language and still succeed.
        ASSERT_EQ(Localization::CurrentCode(), lang);
        auto network = ShowInterstitialOverResult(h);
        ASSERT_TRUE(network->ScreenShown(nullptr));
        SDL_Surface* shot = Shot((std::string("ads_interstitial_") + lang + ".png").c_str());
        ASSERT_TRUE(shot);
        const float top = static_cast<float>(kLineTop);
        const float height = static_cast<float>(kLineHeight);
        const float margin = static_cast<float>(kMargin);
        const float width = static_cast<float>(shot->w);
        // On a picture 540 wide the middle spans x 50 to 489 and the edge strips 0 to 49 and 490
        // to 539. The middle is checked too because a hint that wasn't drawn would also leave the
        // edges empty.
        EXPECT_GT(CountNear(shot, {margin, top, width - 2.0f * margin, height}, white, 40), 50)
            << "the hint is drawn on its line";
        EXPECT_EQ(CountNear(shot, {0.0f, top, margin, height}, white, 40), 0) << "left edge";
        EXPECT_EQ(CountNear(shot, {width - margin, top, margin, height}, white, 40), 0)
            << "right edge";
        SDL_FreeSurface(shot);
        // TearDown runs once, after the whole loop, so a pass clears the global state itself
        // before the next Harness is made.
        AdNetwork::Install(nullptr);
        AdMobManager::ForgetForTests();
        Interstitial::firstStart = true;
    }
}

}  // namespace
}  // namespace bw
