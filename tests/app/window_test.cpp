// The desktop window's side of the game: its opening size, the frame pacer's deadlines, the
// skipping of frames that would draw the same picture, and the local privacy page's address.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <SDL.h>
#include <SDL_image.h>

#include "app/FramePacer.h"
#include "platform/render/DrawList.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteCatalog.h"
#include "platform/render/WindowFit.h"
#include "platform/services/Browser.h"
#include "support/AllocationCounter.h"
#include "support/TestFiles.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// ------------------------------------------------------------------ window size

TEST(FitWindow, OpensAtTheLargestPortraitThatFitsOrTheRememberedSize) {
    const WindowSize viewport{540, 960};
    struct Case {
        WindowSize usable, remembered, expected;
    };
    const Case cases[] = {
        // A 1366x768 laptop with a panel: 540x960 would not fit.
        {{1366, 741}, {}, {380, 677}},
        {{1920, 1040}, {}, {549, 976}},
        // A narrow area limits the width instead.
        {{300, 2000}, {}, {283, 504}},
        // Unknown area: the viewport's own size, or the remembered one.
        {{0, 0}, {}, {540, 960}},
        {{0, 0}, {600, 700}, {600, 700}},
        // A remembered size is kept where it fits, clamped where it does not.
        {{1920, 1040}, {700, 800}, {700, 800}},
        {{1366, 741}, {400, 900}, {400, 677}},
        {{1366, 741}, {5000, 5000}, {1350, 677}},
        {{1366, 741}, {10, 10}, {180, 320}},
        // A screen smaller than the frame still gets a window.
        {{100, 100}, {}, {20, 36}},
    };
    for (const Case& c : cases) {
        const WindowSize got = FitWindow(c.usable, c.remembered, viewport);
        EXPECT_EQ(got, c.expected)
            << c.usable.w << "x" << c.usable.h << " remembered " << c.remembered.w << "x"
            << c.remembered.h << " gave " << got.w << "x" << got.h;
    }
}

TEST(FitWindow, ANewWindowKeepsTheAspectAndTheFrameFits) {
    for (int h = 400; h <= 2400; h += 37) {
        for (int w : {h / 3, h / 2, h, 2 * h}) {
            const WindowSize got = FitWindow({w, h}, {}, {540, 960});
            const int roomW = w - kWindowFrameWidth, roomH = h - kWindowFrameHeight;
            EXPECT_LE(got.w, roomW);
            EXPECT_LE(got.h, roomH);
            // 9:16 to within the one pixel lost to rounding down.
            EXPECT_NEAR(got.w * 16.0, got.h * 9.0, 16.0) << w << "x" << h;
            // Largest: one pixel taller would no longer fit at that aspect.
            EXPECT_TRUE(got.h + 1 > roomH || (got.h + 1) * 540 > roomW * 960) << w << "x" << h;
        }
    }
}

// ------------------------------------------------------------------ frame pacer

constexpr FramePacer::Nanos kPeriod = 16'666'667;

TEST(FramePacer, LateWakeUpsDoNotShiftTheGrid) {
    FramePacer pacer(kPeriod);
    const FramePacer::Nanos start = 5'000'000'000;
    pacer.Start(start);
    // Every sleep overshoots by 0.3 to 1.5 ms, as a loaded desktop's do.
    const FramePacer::Nanos late[] = {300'000, 1'500'000, 700'000, 1'100'000};
    FramePacer::Nanos now = start;
    double seconds = 0.0;
    for (int frame = 1; frame <= 600; ++frame) {
        EXPECT_EQ(pacer.Deadline(), start + frame * kPeriod) << frame;
        now = pacer.Deadline() + late[frame % 4];
        seconds += pacer.Wake(now);
    }
    // 600 frames in ten seconds of clock, not 600 periods plus 600 oversleeps.
    EXPECT_EQ(pacer.Deadline(), start + 601 * kPeriod);
    EXPECT_NEAR(seconds, 600.0 * kPeriod * 1e-9 + late[0] * 1e-9, 1e-4);
}

TEST(FramePacer, ALateFrameIsCaughtUpAndALongStallStartsAfresh) {
    FramePacer pacer(kPeriod);
    pacer.Start(0);
    pacer.Wake(pacer.Deadline());
    // A frame that took two and a half periods: the next one is already due.
    const FramePacer::Nanos slow = pacer.Deadline() + 5 * kPeriod / 2;
    pacer.Wake(slow);
    EXPECT_EQ(pacer.Deadline(), 3 * kPeriod);
    EXPECT_LT(pacer.Deadline(), slow);  // no sleep: the grid catches up
    pacer.Wake(slow + 1000);
    EXPECT_EQ(pacer.Deadline(), 4 * kPeriod);

    // A one-second stall drops the missed frames; the game sees at most kMaxStep of it.
    const FramePacer::Nanos resumed = 4 * kPeriod + 1'000'000'000;
    EXPECT_FLOAT_EQ(pacer.Wake(resumed), FramePacer::kMaxStep);
    EXPECT_EQ(pacer.Deadline(), resumed + kPeriod);
    EXPECT_NEAR(pacer.Wake(resumed + kPeriod), kPeriod * 1e-9, 1e-7);
}

// ------------------------------------------------------------------ draw list

SpriteDraw BaseSprite() {
    SpriteDraw d;
    d.sprite = -1;
    d.toScreen = Affine2::Translate({20.0f, 30.0f}) * Affine2::Scale({10.0f, 10.0f});
    d.color = {1.0f, 0.0f, 0.0f, 1.0f};
    return d;
}

// A small frame's calls; each test case changes one argument.
struct FrameSpec {
    Color clear = Color::Black();
    std::function<void(SpriteDraw&)> sprite;
    Rect clip{0, 0, 40, 40};
    std::string text = "Score 12";
    Vec2 textAt{2, 2};
    float textSize = 12.0f;
    Color textColor = Color::White();
    bool bold = true;
    bool extraSprite = false;
};

void Record(DrawList& list, const FrameSpec& f) {
    list.Begin(f.clear);
    SpriteDraw d = BaseSprite();
    if (f.sprite) f.sprite(d);
    list.AddSprite(d);
    list.AddClip(f.clip);
    list.AddText(f.text, f.textAt, f.textSize, f.textColor, f.bold);
    list.AddNoClip();
    if (f.extraSprite) list.AddSprite(BaseSprite());
}

TEST(DrawList, EqualCallsAreTheSamePictureAndAnyChangedArgumentIsNot) {
    DrawList a, b;
    Record(a, {});
    Record(b, {});
    EXPECT_TRUE(a.SamePicture(b));

    auto sprite = [](std::function<void(SpriteDraw&)> change) {
        FrameSpec f;
        f.sprite = std::move(change);
        return f;
    };
    std::vector<FrameSpec> changes = {
        sprite([](SpriteDraw& d) { d.sprite = 3; }),
        sprite([](SpriteDraw& d) { d.toScreen.a += 0.001f; }),
        sprite([](SpriteDraw& d) { d.toScreen.b = 0.5f; }),
        sprite([](SpriteDraw& d) { d.toScreen.c = 0.5f; }),
        sprite([](SpriteDraw& d) { d.toScreen.d += 1.0f; }),
        sprite([](SpriteDraw& d) { d.toScreen.tx += 0.25f; }),
        sprite([](SpriteDraw& d) { d.toScreen.ty -= 0.25f; }),
        sprite([](SpriteDraw& d) { d.size.y = 2.0f; }),
        sprite([](SpriteDraw& d) { d.color.a = 0.5f; }),
        sprite([](SpriteDraw& d) { d.mode = ImageMode::Filled; }),
        sprite([](SpriteDraw& d) { d.unitsPerSvg = 0.02f; }),
        sprite([](SpriteDraw& d) { d.fillAmount = 0.5f; }),
        sprite([](SpriteDraw& d) { d.fillOrigin = FillOrigin::Top; }),
        sprite([](SpriteDraw& d) { d.grayscale = true; }),
    };
    for (int i = 0; i < 7; ++i)
        changes.emplace_back();
    changes[14].clear = Color::White();
    changes[15].clip.h = 41;
    changes[16].text = "Score 13";
    changes[17].textAt.y = 3;
    changes[18].textSize = 13.0f;
    changes[19].textColor = Color::Black();
    changes[20].bold = false;
    changes.emplace_back().extraSprite = true;
    for (size_t i = 0; i < changes.size(); ++i) {
        Record(b, changes[i]);
        EXPECT_FALSE(a.SamePicture(b)) << "change " << i;
        EXPECT_FALSE(b.SamePicture(a)) << "change " << i;
    }
    Record(b, {});
    EXPECT_TRUE(a.SamePicture(b));
}

// ------------------------------------------------------------------ skipped frames

class SkippedFrames : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SdlRendererOptions o;
        o.headless = true;
        o.width = 90;
        o.height = 160;
        o.skipUnchangedFrames = true;
        o.spriteCatalog = SpriteCatalog::DefaultFile();
        std::string error;
        r_ = SdlRenderer::Create(o, &error);
        ASSERT_NE(r_, nullptr) << error;
        dir_ = fs::temp_directory_path() / ("bw-skip-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Frame(Color square, const char* text = "12") {
        r_->BeginFrame(Color::Black());
        SpriteDraw d = BaseSprite();
        d.color = square;
        r_->DrawSprite(d);
        r_->DrawText(text, {40, 100}, 14.0f, Color::White());
        r_->EndFrame();
    }
    // The red channel at the square's centre in the last frame shown.
    int RedAtSquare() {
        const fs::path file = dir_ / "shot.png";
        EXPECT_TRUE(r_->SaveScreenshot(file.string()));
        SDL_Surface* s = IMG_Load(file.string().c_str());
        EXPECT_NE(s, nullptr);
        if (!s) return -1;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(s);
        const auto* p = static_cast<const uint8_t*>(rgba->pixels) + 30 * rgba->pitch + 20 * 4;
        const int red = p[0];
        SDL_FreeSurface(rgba);
        return red;
    }

    std::unique_ptr<SdlRenderer> r_;
    fs::path dir_;
};

TEST_F(SkippedFrames, AStillFrameIsNotDrawnAgainAndAnyChangeIs) {
    const Color red{1, 0, 0, 1}, dark{0.25f, 0, 0, 1};
    Frame(red);
    EXPECT_EQ(r_->PresentedFrames(), 1);
    for (int i = 0; i < 5; ++i)
        Frame(red);
    EXPECT_EQ(r_->PresentedFrames(), 1);
    EXPECT_EQ(r_->SkippedFrames(), 5);
    EXPECT_EQ(r_->DrawCallCount(), 2);  // the calls were made, only the drawing was saved
    EXPECT_GT(RedAtSquare(), 240);      // the canvas still holds the picture

    Frame(dark);  // a changed colour
    EXPECT_EQ(r_->PresentedFrames(), 2);
    EXPECT_LT(RedAtSquare(), 100);
    Frame(dark, "13");  // a changed text
    EXPECT_EQ(r_->PresentedFrames(), 3);
    Frame(dark, "13");
    EXPECT_EQ(r_->PresentedFrames(), 3);

    r_->RequestRedraw();  // an exposed window: its pixels may be gone
    Frame(dark, "13");
    EXPECT_EQ(r_->PresentedFrames(), 4);

    SDL_SetWindowSize(r_->Window(), 180, 320);  // a resized window needs a new canvas
    Frame(dark, "13");
    EXPECT_EQ(r_->PresentedFrames(), 5);

    std::string error;  // reloaded art may look different under the same calls
    ASSERT_TRUE(r_->Sprites().Load(SpriteCatalog::DefaultFile(), &error)) << error;
    Frame(dark, "13");
    EXPECT_EQ(r_->PresentedFrames(), 6);
    Frame(dark, "13");
    EXPECT_EQ(r_->PresentedFrames(), 6);
}

TEST_F(SkippedFrames, RecordedFramesDoNotAllocateOnceWarm) {
    const Color red{1, 0, 0, 1}, dark{0.25f, 0, 0, 1};
    Frame(red);
    Frame(dark);
    Frame(red);
    if (test::NewCount() < 0) GTEST_SKIP() << "allocation counting is off under sanitizers";
    const long long before = test::NewCount();
    for (int i = 0; i < 10; ++i) {
        Frame(i % 2 ? red : dark);  // drawn
        Frame(i % 2 ? red : dark);  // skipped
    }
    EXPECT_EQ(test::NewCount() - before, 0);
    EXPECT_EQ(r_->SkippedFrames(), 10);
}

TEST_F(SkippedFrames, WithoutTheOptionEveryFrameIsDrawn) {
    r_->SetSkipUnchangedFrames(false);
    for (int i = 0; i < 3; ++i)
        Frame({1, 0, 0, 1});
    EXPECT_EQ(r_->PresentedFrames(), 3);
    EXPECT_EQ(r_->SkippedFrames(), 0);
}

// ------------------------------------------------------------------ local pages

TEST(BrowserFile, OpensOnlyAnExistingFileAsAnEncodedFileAddress) {
    const fs::path dir = fs::temp_directory_path() / ("bw-page " + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path page = dir / "privacy #1;$(rm -rf ~).html";
    test::WriteText(page, "<p>hello</p>");
    std::vector<std::string> opened;
    Browser::SetBackend([&opened](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    EXPECT_TRUE(Browser::OpenFile(page));
    EXPECT_FALSE(Browser::OpenFile(dir / "missing.html"));
    EXPECT_FALSE(Browser::OpenFile(dir));  // a folder is not a page
    Browser::SetBackend(nullptr);
    ASSERT_EQ(opened.size(), 1u);
    const std::string& url = opened[0];
    EXPECT_EQ(url.rfind("file:///", 0), 0u) << url;
    EXPECT_NE(url.find("%20%231%3B%24%28rm%20-rf%20~%29.html"), std::string::npos) << url;
    EXPECT_EQ(url.find_first_of(" #;$()'\"\\"), std::string::npos) << url;
    fs::remove_all(dir);
}

}  // namespace
}  // namespace bw
