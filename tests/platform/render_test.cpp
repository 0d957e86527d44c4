// Render layer tests: the sprite catalogue, the null renderer, and the SDL backend drawn headless
// on SDL's offscreen driver and checked pixel by pixel through saved screenshots.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/SdlRenderer.h"
#include "platform/render/SpriteCatalog.h"
#include "platform/render/TextRenderer.h"
#include "support/AllocationCounter.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(__FILE__).parent_path() / "fixtures" / "render";

// A fresh folder per test, so files from one test never satisfy another.
fs::path TestDir() {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    const fs::path dir = fs::temp_directory_path() / "bw_render_test" /
                         (std::string(info->test_suite_name()) + "." + info->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

void WriteFile(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// ---------------------------------------------------------------- SpriteCatalog

// The no-allocation tests below mean something only if the counter sees allocations.
TEST(AllocationCounter, SeesHeapAllocations) {
    if (test::NewCount() < 0) GTEST_SKIP() << "allocation counting is off under sanitizers";
    const long long before = test::NewCount();
    std::vector<std::string> names(3, std::string(64, 'n'));
    EXPECT_GE(test::NewCount() - before, 4);
    EXPECT_EQ(names[2].size(), 64u);
}

TEST(SpriteCatalog, LoadsFixtureCatalogue) {
    SpriteCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.Load(kFixtures / "sprites.json", &error)) << error;
    EXPECT_EQ(catalog.Count(), 4);

    const int panel = catalog.Find("panel");
    ASSERT_GE(panel, 0);
    const SpriteInfo& p = catalog.Info(panel);
    EXPECT_EQ(p.name, "panel");
    EXPECT_EQ(p.file, kFixtures / "panel.svg");
    EXPECT_TRUE(fs::exists(p.file));
    EXPECT_EQ(p.size, Vec2(80, 60));
    EXPECT_TRUE(p.hasBorder);
    EXPECT_FALSE(p.solid);
    EXPECT_EQ(p.border[0], 10.0f);
    EXPECT_EQ(p.border[1], 20.0f);
    EXPECT_EQ(p.border[2], 30.0f);
    EXPECT_EQ(p.border[3], 15.0f);

    const int quad = catalog.Find("quad");
    ASSERT_GE(quad, 0);
    EXPECT_FALSE(catalog.Info(quad).hasBorder);
    EXPECT_EQ(catalog.Info(quad).size, Vec2(100, 100));

    for (int i = 0; i < catalog.Count(); ++i)
        EXPECT_EQ(catalog.Find(catalog.Info(i).name), i);
}

TEST(SpriteCatalog, MissingFileFailsNamingIt) {
    const fs::path dir = TestDir();
    SpriteCatalog catalog;
    std::string error;
    EXPECT_FALSE(catalog.Load(dir / "absent.json", &error));
    EXPECT_NE(error.find("absent.json"), std::string::npos) << error;
    EXPECT_EQ(catalog.Count(), 0);
}

TEST(SpriteCatalog, BadContentIsRejectedNamingFileAndKey) {
    struct Case {
        const char* label;
        const char* json;
        std::vector<std::string> mentions;  // besides the file's path
    };
    const Case cases[] = {
        {"malformed JSON", R"({"quad": {"file": "q.svg", "size": [1, 2]})", {"malformed"}},
        {"top level not an object", R"([1, 2])", {"top level"}},
        {"entry not an object",
         R"({"ok": {"file": "a.svg", "size": [1, 1]}, "quad": 5})",
         {"\"quad\""}},
        {"missing file key",
         R"({"ok": {"file": "a.svg", "size": [1, 1]}, "quad": {"size": [1, 2]}})",
         {"\"quad\"", "\"file\""}},
        {"file not a string", R"({"quad": {"file": 3, "size": [1, 2]}})", {"\"quad\"", "\"file\""}},
        {"empty file", R"({"quad": {"file": "", "size": [1, 2]}})", {"\"quad\"", "\"file\""}},
        {"missing size", R"({"quad": {"file": "q.svg"}})", {"\"quad\"", "\"size\""}},
        {"size of one number",
         R"({"quad": {"file": "q.svg", "size": [1]}})",
         {"\"quad\"", "\"size\""}},
        {"size not positive",
         R"({"quad": {"file": "q.svg", "size": [0, 5]}})",
         {"\"quad\"", "\"size\""}},
        {"size not numbers",
         R"({"quad": {"file": "q.svg", "size": ["1", "2"]}})",
         {"\"quad\"", "\"size\""}},
        {"border of three",
         R"({"panel": {"file": "p.svg", "size": [9, 9], "border": [1, 2, 3]}})",
         {"\"panel\"", "\"border\""}},
        {"border negative",
         R"({"panel": {"file": "p.svg", "size": [9, 9], "border": [1, -2, 3, 4]}})",
         {"\"panel\"", "\"border\""}},
        {"border wider than size",
         R"({"panel": {"file": "p.svg", "size": [10, 10], "border": [6, 0, 6, 0]}})",
         {"\"panel\"", "\"border\""}},
    };
    const fs::path dir = TestDir();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SpriteCatalog catalog;
        std::string error;
        ASSERT_TRUE(catalog.Load(kFixtures / "sprites.json", &error)) << error;

        const fs::path file = dir / "bad.json";
        WriteFile(file, c.json);
        EXPECT_FALSE(catalog.Load(file, &error));
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
        for (const std::string& m : c.mentions)
            EXPECT_NE(error.find(m), std::string::npos) << "missing " << m << " in: " << error;

        // The catalogue already loaded stays usable.
        EXPECT_EQ(catalog.Count(), 4);
        EXPECT_GE(catalog.Find("quad"), 0);
    }
}

TEST(SpriteCatalog, FindReturnsMinusOneForAbsentNames) {
    SpriteCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.Load(kFixtures / "sprites.json", &error)) << error;
    const std::string_view absent[] = {
        "",
        "Quad",
        "qua",
        "quad ",
        std::string_view("quad\0", 5),
        "ghost.svg",
        "a name long enough to never fit in the small string buffer",
    };
    for (std::string_view name : absent)
        EXPECT_EQ(catalog.Find(name), -1) << name;
    EXPECT_EQ(SpriteCatalog().Find("quad"), -1);
}

TEST(SpriteCatalog, FindDoesNotAllocate) {
    SpriteCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.Load(kFixtures / "sprites.json", &error)) << error;
    const std::string longName(64, 'x');  // beyond small-string storage
    if (test::NewCount() < 0) GTEST_SKIP() << "allocation counting is off under sanitizers";
    const long long before = test::NewCount();
    int found = 0;
    for (int i = 0; i < 100; ++i) {
        found += catalog.Find(std::string_view("panel")) >= 0;
        found += catalog.Find(longName) >= 0;
    }
    EXPECT_EQ(test::NewCount() - before, 0);
    EXPECT_EQ(found, 100);
}

TEST(SpriteCatalog, DefaultFileIsUnderTheAssetRoot) {
    const fs::path saved = Paths::AssetRoot();
    Paths::SetAssetRoot("/some/assets");
    EXPECT_EQ(SpriteCatalog::DefaultFile(), fs::path("/some/assets/art/sprites.json"));
    Paths::SetAssetRoot(saved);
}

TEST(SpriteCatalog, AddSolidRegistersCodeMadeSprites) {
    SpriteCatalog catalog;
    std::string error;
    ASSERT_TRUE(catalog.Load(kFixtures / "sprites.json", &error)) << error;

    const int bar = catalog.AddSolid("bar", {30, 4});
    ASSERT_EQ(bar, 4);
    EXPECT_EQ(catalog.Find("bar"), bar);
    EXPECT_TRUE(catalog.Info(bar).solid);
    EXPECT_TRUE(catalog.Info(bar).file.empty());
    EXPECT_EQ(catalog.Info(bar).size, Vec2(30, 4));

    EXPECT_EQ(catalog.AddSolid("bar", {8, 2}), bar);  // re-registering keeps the index
    EXPECT_EQ(catalog.Info(bar).size, Vec2(8, 2));

    LogCapture log;
    EXPECT_EQ(catalog.AddSolid("quad", {1, 1}), -1);  // a file sprite keeps its name
    EXPECT_TRUE(log.Contains("quad"));
    EXPECT_FALSE(catalog.Info(catalog.Find("quad")).solid);
    EXPECT_EQ(catalog.Count(), 5);
}

// ---------------------------------------------------------------- NullRenderer

SpriteDraw DrawOf(int sprite) {
    SpriteDraw d;
    d.sprite = sprite;
    return d;
}

TEST(NullRenderer, CountsDrawCallsPerFrame) {
    NullRenderer r(90, 160);
    EXPECT_EQ(r.Width(), 90);
    EXPECT_EQ(r.Height(), 160);
    const int perFrame[] = {3, 0, 7};
    int64_t total = 0;
    for (int n : perFrame) {
        r.BeginFrame(Color::Hex(0x112233));
        EXPECT_EQ(r.DrawCallCount(), 0);
        for (int i = 0; i < n; ++i)
            r.DrawSprite(DrawOf(i));
        EXPECT_EQ(r.DrawCallCount(), n);
        r.EndFrame();
        EXPECT_EQ(r.DrawCallCount(), n);  // still readable after the frame
        total += n;
    }
    EXPECT_EQ(r.TotalDrawCalls(), total);
    EXPECT_EQ(r.FramesFinished(), 3);
    EXPECT_EQ(r.LastClearColor(), Color::Hex(0x112233));
}

TEST(NullRenderer, RingKeepsTheMostRecentDraws) {
    NullRenderer r;
    r.BeginFrame(Color::Black());
    r.DrawSprite(DrawOf(100));
    EXPECT_EQ(r.RecordedCount(), 1);
    EXPECT_EQ(r.RecentDraw(0).sprite, 100);

    const int extra = 5;
    for (int i = 0; i < NullRenderer::kHistory + extra; ++i)
        r.DrawSprite(DrawOf(i));
    r.EndFrame();
    EXPECT_EQ(r.RecordedCount(), NullRenderer::kHistory);
    for (int back = 0; back < NullRenderer::kHistory; ++back)
        EXPECT_EQ(r.RecentDraw(back).sprite, NullRenderer::kHistory + extra - 1 - back) << back;
}

TEST(NullRenderer, ClipFollowsSetAndClear) {
    NullRenderer r;
    r.BeginFrame(Color::Black());
    r.SetClip({10, 20, 30, 40});
    ASSERT_TRUE(r.HasClip());
    EXPECT_EQ(r.Clip().w, 30.0f);
    r.SetClip({10, 20, 0, 40});  // empty rect clears
    EXPECT_FALSE(r.HasClip());
    r.SetClip({1, 2, 3, 4});
    r.EndFrame();
    r.BeginFrame(Color::Black());
    EXPECT_FALSE(r.HasClip());  // a new frame starts unclipped
}

TEST(NullRenderer, ScreenshotWritesNothing) {
    const fs::path file = TestDir() / "shot.png";
    NullRenderer r;
    r.BeginFrame(Color::Black());
    r.EndFrame();
    LogCapture log;
    EXPECT_FALSE(r.SaveScreenshot(file.string()));
    EXPECT_TRUE(log.Contains(file.string()));
    EXPECT_FALSE(fs::exists(file));
}

TEST(NullRenderer, FramesDoNotAllocate) {
    NullRenderer r;
    if (test::NewCount() < 0) GTEST_SKIP() << "allocation counting is off under sanitizers";
    const long long before = test::NewCount();
    for (int frame = 0; frame < 10; ++frame) {
        r.BeginFrame(Color::Black());
        for (int i = 0; i < 200; ++i)
            r.DrawSprite(DrawOf(i));
        r.SetClip({0, 0, 10, 10});
        r.EndFrame();
    }
    EXPECT_EQ(test::NewCount() - before, 0);
    EXPECT_EQ(r.TotalDrawCalls(), 2000);
}

// ---------------------------------------------------------------- SdlRenderer

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// A screenshot read back from disk, as RGBA bytes.
struct Image {
    SurfacePtr surface;
    int w() const { return surface->w; }
    int h() const { return surface->h; }
    SDL_Color At(int x, int y) const {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
        const uint8_t* p = row + x * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

Image LoadPng(const fs::path& file) {
    SurfacePtr raw(IMG_Load(file.c_str()));
    if (!raw) return {};
    return {SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0))};
}

struct Rgb {
    int r, g, b;
};
constexpr Rgb kBackground{32, 32, 32};
constexpr Color kBackgroundColor{32 / 255.0f, 32 / 255.0f, 32 / 255.0f, 1.0f};
constexpr Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kYellow{255, 255, 0},
    kCyan{0, 255, 255}, kMagenta{255, 0, 255};

bool Close(SDL_Color got, Rgb want, int tolerance) {
    return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
           std::abs(got.b - want.b) <= tolerance;
}

::testing::AssertionResult Near(const Image& img, int x, int y, Rgb want, int tolerance = 4) {
    const SDL_Color got = img.At(x, y);
    if (Close(got, want, tolerance)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << x << "," << y << ") is " << int(got.r) << "," << int(got.g) << ","
           << int(got.b) << " not " << want.r << "," << want.g << "," << want.b;
}

// Sprite-local units to screen the way the game sets it up: 100 px per unit, y up, centred.
constexpr float kPxPerUnit = 100.0f;
Affine2 Place(Vec2 centre, bool flipX = false, bool flipY = false, float radians = 0.0f) {
    return Affine2::Translate(centre) * Affine2::Scale({kPxPerUnit, -kPxPerUnit}) *
           Affine2::Rotate(radians) * Affine2::Scale({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
}

SpriteDraw Sprite(int sprite, Vec2 centre, Vec2 sizePx, Color color = Color::White()) {
    SpriteDraw d;
    d.sprite = sprite;
    d.toScreen = Place(centre);
    d.size = sizePx / kPxPerUnit;
    d.color = color;
    d.unitsPerSvg = 0.01f;  // 1 SVG unit = 1 px at 100 px per unit
    return d;
}

class SdlRenderTest : public testing::Test {
  protected:
    static constexpr int kW = 72;
    static constexpr int kH = 128;

    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        dir_ = TestDir();
        renderer_ = MakeRenderer();
        ASSERT_NE(renderer_, nullptr);
    }

    static std::unique_ptr<SdlRenderer> MakeRenderer() {
        SdlRendererOptions o;
        o.headless = true;
        o.width = kW;
        o.height = kH;
        o.spriteCatalog = kFixtures / "sprites.json";
        std::string error;
        auto r = SdlRenderer::Create(o, &error);
        EXPECT_NE(r, nullptr) << error;
        return r;
    }

    int Index(std::string_view name) {
        const int i = renderer_->Sprites().Find(name);
        EXPECT_GE(i, 0) << name;
        return i;
    }

    // Draws one frame and returns it as saved on disk.
    Image Frame(const std::function<void(SdlRenderer&)>& draw) {
        renderer_->BeginFrame(kBackgroundColor);
        draw(*renderer_);
        renderer_->EndFrame();
        const fs::path file = dir_ / ("frame" + std::to_string(frames_++) + ".png");
        EXPECT_TRUE(renderer_->SaveScreenshot(file.string()));
        Image img = LoadPng(file);
        EXPECT_NE(img.surface, nullptr) << IMG_GetError();
        return img;
    }

    fs::path dir_;
    std::unique_ptr<SdlRenderer> renderer_;
    int frames_ = 0;
};

TEST_F(SdlRenderTest, DrawsSpritesWhereExpected) {
    struct Probe {
        int x, y;
        Rgb want;
    };
    struct Case {
        const char* label;
        std::function<void(SdlRenderer&)> draw;
        std::vector<Probe> probes;
    };
    const int quad = Index("quad"), panel = Index("panel"), white = Index("white");
    auto quadAt = [quad](bool flipX, bool flipY, float radians) {
        SpriteDraw d = Sprite(quad, {36, 64}, {60, 60});
        d.toScreen = Place({36, 64}, flipX, flipY, radians);
        return d;
    };
    auto filled = [](int sprite, Vec2 sizePx, FillOrigin origin, float amount, Color c) {
        SpriteDraw d = Sprite(sprite, {36, 64}, sizePx, c);
        d.mode = ImageMode::Filled;
        d.fillOrigin = origin;
        d.fillAmount = amount;
        return d;
    };
    const Color red{1, 0, 0, 1};
    // Quadrant probes for the 60 px quad centred at (36,64): top-left, top-right, ...
    const int qx0 = 21, qx1 = 51, qy0 = 49, qy1 = 79;

    const Case cases[] = {
        {"solid quad",
         [&](SdlRenderer& r) {
             r.DrawSprite(Sprite(-1, {20, 30}, {20, 20}, red));
         },
         {{20, 30, kRed},
          {12, 22, kRed},
          {28, 38, kRed},
          {7, 30, kBackground},
          {20, 43, kBackground},
          {60, 100, kBackground}}},
        {"code-made solid sprite uses the tint",
         [&](SdlRenderer& r) {
             const int bar = r.Sprites().AddSolid("bar", {40, 10});
             r.DrawSprite(Sprite(bar, {36, 64}, {40, 10}, {0, 1, 0, 1}));
         },
         {{36, 64, kGreen}, {18, 64, kGreen}, {36, 72, kBackground}}},
        {"textured quad upright",
         [&](SdlRenderer& r) { r.DrawSprite(quadAt(false, false, 0)); },
         {{qx0, qy0, kBlue},
          {qx1, qy0, kGreen},
          {qx0, qy1, kYellow},
          {qx1, qy1, kCyan},
          {2, 64, kBackground}}},
        {"in greys: each colour becomes its brightness",
         [&](SdlRenderer& r) {
             SpriteDraw d = quadAt(false, false, 0);
             d.grayscale = true;
             r.DrawSprite(d);
         },
         {{qx0, qy0, {29, 29, 29}},
          {qx1, qy0, {150, 150, 150}},
          {qx0, qy1, {226, 226, 226}},
          {qx1, qy1, {179, 179, 179}}}},
        {"mirrored in x",
         [&](SdlRenderer& r) { r.DrawSprite(quadAt(true, false, 0)); },
         {{qx0, qy0, kGreen}, {qx1, qy0, kBlue}, {qx0, qy1, kCyan}, {qx1, qy1, kYellow}}},
        {"mirrored in y",
         [&](SdlRenderer& r) { r.DrawSprite(quadAt(false, true, 0)); },
         {{qx0, qy0, kYellow}, {qx1, qy0, kCyan}, {qx0, qy1, kBlue}, {qx1, qy1, kGreen}}},
        {"rotated a quarter turn",
         [&](SdlRenderer& r) { r.DrawSprite(quadAt(false, false, kPi / 2)); },
         {{qx0, qy0, kGreen}, {qx1, qy0, kCyan}, {qx0, qy1, kBlue}, {qx1, qy1, kYellow}}},
        {"filled half from left",
         [&](SdlRenderer& r) {
             r.DrawSprite(filled(-1, {40, 40}, FillOrigin::Left, 0.5f, red));
         },
         {{18, 50, kRed}, {33, 78, kRed}, {39, 64, kBackground}, {53, 50, kBackground}}},
        {"filled half from right",
         [&](SdlRenderer& r) {
             r.DrawSprite(filled(-1, {40, 40}, FillOrigin::Right, 0.5f, red));
         },
         {{39, 64, kRed}, {53, 78, kRed}, {33, 64, kBackground}, {18, 50, kBackground}}},
        {"filled half from bottom",
         [&](SdlRenderer& r) {
             r.DrawSprite(filled(-1, {40, 40}, FillOrigin::Bottom, 0.5f, red));
         },
         {{36, 67, kRed}, {20, 82, kRed}, {36, 61, kBackground}, {20, 46, kBackground}}},
        {"filled half from top",
         [&](SdlRenderer& r) {
             r.DrawSprite(filled(-1, {40, 40}, FillOrigin::Top, 0.5f, red));
         },
         {{36, 61, kRed}, {52, 46, kRed}, {36, 67, kBackground}, {52, 82, kBackground}}},
        {"filled nothing",
         [&](SdlRenderer& r) {
             r.DrawSprite(filled(-1, {40, 40}, FillOrigin::Left, 0.0f, red));
         },
         {{20, 64, kBackground}, {36, 64, kBackground}}},
        // The texture is cut, not squeezed: the visible half shows only the left quadrants.
        {"textured fill from left",
         [&](SdlRenderer& r) {
             r.DrawSprite(filled(quad, {60, 60}, FillOrigin::Left, 0.5f, Color::White()));
         },
         {{12, qy0, kBlue}, {32, qy0, kBlue}, {32, qy1, kYellow}, {45, qy0, kBackground}}},
        {"textured fill from top",
         [&](SdlRenderer& r) {
             r.DrawSprite(filled(quad, {60, 60}, FillOrigin::Top, 0.5f, Color::White()));
         },
         {{qx0, 40, kBlue}, {qx1, 60, kGreen}, {qx0, 70, kBackground}}},
        {"tint multiplies the texture and blends by alpha",
         [&](SdlRenderer& r) {
             r.DrawSprite(Sprite(white, {36, 64}, {30, 30}, {1, 0, 0, 0.5f}));
         },
         {{36, 64, {144, 16, 16}}, {36, 90, kBackground}}},
        {"translucent solid blends",
         [&](SdlRenderer& r) {
             r.DrawSprite(Sprite(-1, {36, 64}, {30, 30}, {0, 0, 1, 0.25f}));
         },
         {{36, 64, {24, 24, 88}}}},
        // Panel 70x100 px from (1,14): borders left 10, top 20, right 30, bottom 15.
        {"sliced keeps corners and borders",
         [&](SdlRenderer& r) {
             SpriteDraw d = Sprite(panel, {36, 64}, {70, 100});
             d.mode = ImageMode::Sliced;
             r.DrawSprite(d);
         },
         {{6, 24, kRed},
          {56, 24, kRed},
          {6, 106, kRed},
          {56, 106, kRed},
          {26, 24, kGreen},
          {6, 66, kGreen},
          {56, 66, kGreen},
          {26, 106, kGreen},
          {26, 66, kBlue},
          {6, 40, kGreen},
          {6, 94, kGreen},
          {36, 118, kBackground},
          // Slice lines are pixel-exact at one pixel per SVG unit.
          {10, 24, kRed},
          {11, 24, kGreen},
          {6, 33, kRed},
          {6, 34, kGreen},
          {11, 34, kBlue},
          {40, 66, kBlue},
          {41, 66, kGreen}}},
        // 20x17.5 px is smaller than the borders: they shrink to share it, all corner.
        {"sliced smaller than its borders",
         [&](SdlRenderer& r) {
             SpriteDraw d = Sprite(panel, {36, 64}, {20, 17.5f});
             d.mode = ImageMode::Sliced;
             r.DrawSprite(d);
         },
         {{28, 58, kRed},
          {40, 58, kRed},
          {28, 70, kRed},
          {40, 70, kRed},
          {36, 50, kBackground},
          {22, 64, kBackground},
          {36, 74, kBackground}}},
        {"sliced without a border draws simple",
         [&](SdlRenderer& r) {
             SpriteDraw d = quadAt(false, false, 0);
             d.mode = ImageMode::Sliced;
             r.DrawSprite(d);
         },
         {{qx0, qy0, kBlue}, {qx1, qy1, kCyan}}},
        {"clip keeps draws inside",
         [&](SdlRenderer& r) {
             r.SetClip({10, 20, 30, 40});
             r.DrawSprite(Sprite(-1, {36, 64}, {72, 128}, red));
             r.ClearClip();
             r.DrawSprite(Sprite(-1, {60, 110}, {10, 10}, {0, 1, 0, 1}));
         },
         {{25, 40, kRed},
          {11, 21, kRed},
          {38, 58, kRed},
          {5, 40, kBackground},
          {45, 40, kBackground},
          {25, 65, kBackground},
          {25, 15, kBackground},
          {60, 110, kGreen}}},
        {"empty clip clears the clip",
         [&](SdlRenderer& r) {
             r.SetClip({10, 10, 20, 20});
             r.SetClip({0, 0, 0, 0});
             r.DrawSprite(Sprite(-1, {36, 64}, {72, 128}, red));
         },
         {{60, 120, kRed}, {2, 2, kRed}}},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Image img = Frame(c.draw);
        ASSERT_NE(img.surface, nullptr);
        for (const Probe& p : c.probes)
            EXPECT_TRUE(Near(img, p.x, p.y, p.want));
    }
}

// Slice lines on fractional pixels must not open cracks between the nine cells.
TEST_F(SdlRenderTest, SlicedAtFractionalScaleHasNoCracks) {
    const int panel = Index("panel");
    struct Case {
        Vec2 centre;
        float pxPerUnit;
        Vec2 size;  // sprite-local units
    };
    const Case cases[] = {
        {{36.3f, 64.4f}, 73.7f, {0.9f, 1.3f}},
        {{35.8f, 63.1f}, 41.3f, {1.55f, 2.7f}},
        {{36.5f, 64.5f}, 117.1f, {0.55f, 0.93f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pxPerUnit);
        const Image img = Frame([&](SdlRenderer& r) {
            SpriteDraw d = Sprite(panel, c.centre, {1, 1});
            d.toScreen = Affine2::Translate(c.centre) * Affine2::Scale({c.pxPerUnit, -c.pxPerUnit});
            d.size = c.size;
            d.mode = ImageMode::Sliced;
            r.DrawSprite(d);
        });
        ASSERT_NE(img.surface, nullptr);
        const Vec2 half = c.size * (0.5f * c.pxPerUnit);
        int holes = 0;
        for (int y = static_cast<int>(c.centre.y - half.y) + 2; y < c.centre.y + half.y - 2; ++y)
            for (int x = static_cast<int>(c.centre.x - half.x) + 2; x < c.centre.x + half.x - 2;
                 ++x)
                holes += Close(img.At(x, y), kBackground, 40) ? 1 : 0;
        EXPECT_EQ(holes, 0);
    }
}

TEST_F(SdlRenderTest, ScreenshotIsLogicalSizeInNewFolders) {
    renderer_->BeginFrame(kBackgroundColor);
    renderer_->DrawSprite(Sprite(-1, {10, 10}, {10, 10}, {1, 0, 0, 1}));
    renderer_->EndFrame();
    const fs::path file = dir_ / "deep" / "er" / "shot.png";
    ASSERT_TRUE(renderer_->SaveScreenshot(file.string()));
    const Image img = LoadPng(file);
    ASSERT_NE(img.surface, nullptr);
    EXPECT_EQ(img.w(), kW);
    EXPECT_EQ(img.h(), kH);
    EXPECT_TRUE(Near(img, 10, 10, kRed));
    EXPECT_TRUE(Near(img, 40, 40, kBackground));
}

TEST_F(SdlRenderTest, ScreenshotFailuresReturnFalseAndLog) {
    const fs::path fresh = dir_ / "before_any_frame.png";
    {
        LogCapture log;
        EXPECT_FALSE(renderer_->SaveScreenshot(fresh.string()));
        EXPECT_TRUE(log.Contains(fresh.string()));
    }
    renderer_->BeginFrame(kBackgroundColor);
    {
        LogCapture log;
        const fs::path during = dir_ / "during_frame.png";
        EXPECT_FALSE(renderer_->SaveScreenshot(during.string()));
        EXPECT_TRUE(log.Contains(during.string()));
    }
    renderer_->EndFrame();
    WriteFile(dir_ / "blocker", "a file where a folder should be");
    const fs::path blocked = dir_ / "blocker" / "shot.png";
    LogCapture log;
    EXPECT_FALSE(renderer_->SaveScreenshot(blocked.string()));
    EXPECT_TRUE(log.Contains(blocked.string()));
    EXPECT_FALSE(fs::exists(fresh));
}

TEST_F(SdlRenderTest, MissingSvgDrawsPlaceholderAndWarnsOnce) {
    const int ghost = Index("ghost");
    LogCapture log;
    Image img;
    for (int frame = 0; frame < 4; ++frame)
        img = Frame([&](SdlRenderer& r) { r.DrawSprite(Sprite(ghost, {36, 64}, {40, 40})); });
    EXPECT_EQ(log.Count("ghost.svg"), 1) << log.Text();
    EXPECT_EQ(renderer_->SvgRasterCount(), 1);  // no retry every frame
    ASSERT_NE(img.surface, nullptr);
    EXPECT_TRUE(Near(img, 36, 64, kMagenta));
    EXPECT_TRUE(Near(img, 36, 100, kBackground));
}

TEST_F(SdlRenderTest, SvgTexturesAreCachedBySizeStep) {
    const int quad = Index("quad");
    struct Step {
        float sizePx;
        int64_t rasterisedAfter;
    };
    // 60 and 62 px share the 64 px step; 100 px needs a new texture; 60 again is cached.
    const Step steps[] = {{60, 1}, {60, 1}, {62, 1}, {100, 2}, {60, 2}};
    for (const Step& s : steps) {
        Frame([&](SdlRenderer& r) { r.DrawSprite(Sprite(quad, {36, 64}, {s.sizePx, s.sizePx})); });
        EXPECT_EQ(renderer_->SvgRasterCount(), s.rasterisedAfter) << s.sizePx;
    }
    EXPECT_EQ(renderer_->CachedTextureCount(), 2);
}

TEST_F(SdlRenderTest, TextureBudgetEvictsLeastRecentlyDrawn) {
    const int quad = Index("quad");
    auto frame = [&](std::initializer_list<float> sizes) {
        renderer_->BeginFrame(kBackgroundColor);
        for (float px : sizes)
            renderer_->DrawSprite(Sprite(quad, {36, 64}, {px, px}));
        renderer_->EndFrame();
    };
    auto bytes = [](int px) { return int64_t{px} * px * 4; };
    renderer_->SetTextureBudget(bytes(32) + bytes(48));

    frame({16});
    frame({32});
    frame({48});  // over budget: the 16 px texture, drawn longest ago, goes
    EXPECT_EQ(renderer_->CachedTextureCount(), 2);
    EXPECT_EQ(renderer_->CachedTextureBytes(), bytes(32) + bytes(48));
    EXPECT_EQ(renderer_->SvgRasterCount(), 3);

    frame({16});  // rasterised again; now 32 px is the oldest
    EXPECT_EQ(renderer_->SvgRasterCount(), 4);
    EXPECT_EQ(renderer_->CachedTextureBytes(), bytes(16) + bytes(48));
    frame({48});
    EXPECT_EQ(renderer_->SvgRasterCount(), 4);

    frame({16, 32, 48});  // all drawn in one frame: none can go
    EXPECT_EQ(renderer_->CachedTextureCount(), 3);
    EXPECT_EQ(renderer_->SvgRasterCount(), 5);
}

TEST_F(SdlRenderTest, ReloadedCatalogueDropsTexturesAndRetriesFiles) {
    const int quad = Index("quad"), ghost = Index("ghost");
    LogCapture log;
    auto frame = [&] {
        renderer_->BeginFrame(kBackgroundColor);
        renderer_->DrawSprite(Sprite(quad, {20, 20}, {30, 30}));
        renderer_->DrawSprite(Sprite(ghost, {50, 50}, {30, 30}));
        renderer_->EndFrame();
    };
    frame();
    frame();
    EXPECT_EQ(renderer_->SvgRasterCount(), 2);  // quad once, ghost once
    std::string error;
    ASSERT_TRUE(renderer_->Sprites().Load(kFixtures / "sprites.json", &error)) << error;
    frame();
    EXPECT_EQ(renderer_->SvgRasterCount(), 4);
    EXPECT_EQ(renderer_->CachedTextureCount(), 1);
    EXPECT_EQ(log.Count("ghost.svg"), 2);
}

TEST_F(SdlRenderTest, ResizedWindowLetterboxesAndRasterisesSharper) {
    const int quad = Index("quad");
    auto draw = [&](SdlRenderer& r) {
        r.DrawSprite(Sprite(-1, {10, 10}, {10, 10}, {1, 0, 0, 1}));
        r.DrawSprite(Sprite(quad, {36, 64}, {60, 60}));
    };
    Frame(draw);
    EXPECT_FLOAT_EQ(renderer_->PixelScale(), 1.0f);
    EXPECT_EQ(renderer_->SvgRasterCount(), 1);

    SDL_SetWindowSize(renderer_->Window(), 4 * kW, 2 * kH);  // wider than 9:16: side bars
    const Image img = Frame(draw);
    EXPECT_FLOAT_EQ(renderer_->PixelScale(), 2.0f);
    EXPECT_EQ(renderer_->Width(), kW);
    EXPECT_EQ(renderer_->Height(), kH);
    EXPECT_EQ(renderer_->SvgRasterCount(), 2);  // the quad is twice as many pixels now
    ASSERT_NE(img.surface, nullptr);
    EXPECT_EQ(img.w(), kW);
    EXPECT_EQ(img.h(), kH);
    EXPECT_TRUE(Near(img, 10, 10, kRed));
    EXPECT_TRUE(Near(img, 21, 49, kBlue));
    EXPECT_TRUE(Near(img, 51, 79, kCyan));
    EXPECT_TRUE(Near(img, 60, 20, kBackground));

    // Window points to logical pixels: the viewport is 144 wide, centred in 288.
    const Vec2 centre = renderer_->WindowToLogical({144, 128});
    EXPECT_FLOAT_EQ(centre.x, 36.0f);
    EXPECT_FLOAT_EQ(centre.y, 64.0f);
    const Vec2 corner = renderer_->WindowToLogical({72, 0});
    EXPECT_FLOAT_EQ(corner.x, 0.0f);
    EXPECT_FLOAT_EQ(corner.y, 0.0f);
}

TEST_F(SdlRenderTest, WarmFramesDoNotAllocate) {
    const int quad = Index("quad"), panel = Index("panel");
    auto frame = [&](float fill) {
        renderer_->BeginFrame(kBackgroundColor);
        renderer_->DrawSprite(Sprite(-1, {10, 10}, {10, 10}, {1, 0, 0, 1}));
        renderer_->DrawSprite(Sprite(quad, {36, 40}, {40, 40}));
        SpriteDraw sliced = Sprite(panel, {36, 90}, {60, 40});
        sliced.mode = ImageMode::Sliced;
        renderer_->DrawSprite(sliced);
        SpriteDraw bar = Sprite(quad, {36, 120}, {60, 8});
        bar.mode = ImageMode::Filled;
        bar.fillAmount = fill;  // an animated fill reuses the full-size texture
        renderer_->DrawSprite(bar);
        renderer_->SetClip({0, 0, 36, 128});
        renderer_->DrawText("Score 120", {2, 2}, 12, Color::White(), true);
        renderer_->ClearClip();
        renderer_->EndFrame();
    };
    frame(1.0f);
    frame(0.9f);
    const int64_t rasterised = renderer_->SvgRasterCount();
    const int64_t texts = renderer_->Text().RenderCount();
    if (test::NewCount() < 0) GTEST_SKIP() << "allocation counting is off under sanitizers";
    const long long before = test::NewCount();
    for (int i = 0; i < 10; ++i)
        frame(0.1f * static_cast<float>(i));
    EXPECT_EQ(test::NewCount() - before, 0);
    EXPECT_EQ(renderer_->SvgRasterCount(), rasterised);
    EXPECT_EQ(renderer_->Text().RenderCount(), texts);
    EXPECT_EQ(renderer_->DrawCallCount(), 5);
}

// ---------------------------------------------------------------- Text

TEST_F(SdlRenderTest, MeasureTextGrowsWithContent) {
    struct Pair {
        const char* shorter;
        const char* longer;
        bool bold;
    };
    const Pair pairs[] = {
        {"i", "iiii", false},
        {"Hi", "Hello world", false},
        {"Hi", "Hello world", true},
        {"9", "1000000", true},
    };
    for (const Pair& p : pairs) {
        const Vec2 a = renderer_->MeasureText(p.shorter, 16, p.bold);
        const Vec2 b = renderer_->MeasureText(p.longer, 16, p.bold);
        EXPECT_GT(a.x, 0.0f) << p.shorter;
        EXPECT_GT(b.x, a.x) << p.shorter << " vs " << p.longer;
        EXPECT_EQ(a.y, b.y);  // one line each
    }
    EXPECT_GT(renderer_->MeasureText("Hello", 16, true).x, renderer_->MeasureText("Hello", 16).x);
    EXPECT_GT(renderer_->MeasureText("Hello", 32).y, 1.8f * renderer_->MeasureText("Hello", 16).y);
    EXPECT_GT(renderer_->MeasureText("A\nB", 16).y, 1.5f * renderer_->MeasureText("A", 16).y);
    EXPECT_EQ(renderer_->MeasureText("", 16), Vec2());
}

TEST_F(SdlRenderTest, TextDrawsInsideItsMeasuredBox) {
    const Vec2 at{4, 20};
    const Vec2 size = renderer_->MeasureText("Hello", 16);
    const Image img = Frame([&](SdlRenderer& r) { r.DrawText("Hello", at, 16, Color::White()); });
    ASSERT_NE(img.surface, nullptr);
    int inside = 0, outside = 0;
    for (int y = 0; y < img.h(); ++y) {
        for (int x = 0; x < img.w(); ++x) {
            if (Close(img.At(x, y), kBackground, 8)) continue;
            const bool in =
                x >= at.x - 1 && x <= at.x + size.x + 1 && y >= at.y - 1 && y <= at.y + size.y + 1;
            (in ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 40);
    EXPECT_EQ(outside, 0);
}

TEST_F(SdlRenderTest, StaticLabelRendersOnceAndFadesWithoutRerendering) {
    auto draw = [&](Color c) {
        return Frame([&](SdlRenderer& r) { r.DrawText("Ready", {4, 20}, 16, c); });
    };
    auto brightest = [](const Image& img) {
        int best = 0;
        for (int y = 0; y < img.h(); ++y)
            for (int x = 0; x < img.w(); ++x)
                best = std::max(best, int(img.At(x, y).r));
        return best;
    };
    const Image full = draw(Color::White());
    for (int i = 0; i < 4; ++i)
        draw(Color::White());
    EXPECT_EQ(renderer_->Text().RenderCount(), 1);
    EXPECT_EQ(renderer_->Text().CachedCount(), 1);

    const Image faded = draw(Color::White().WithAlpha(0.5f));
    EXPECT_EQ(renderer_->Text().RenderCount(), 1);
    EXPECT_GT(brightest(full), 240);
    EXPECT_LT(brightest(faded), 160);
    EXPECT_GT(brightest(faded), 100);

    draw(Color{1, 0, 0, 1});  // another colour is another texture
    EXPECT_EQ(renderer_->Text().RenderCount(), 2);
}

TEST_F(SdlRenderTest, TextCacheEvictsLeastRecentlyUsed) {
    const int capacity = TextRenderer::kDefaultCacheSize;
    auto label = [](int i) { return "label " + std::to_string(i); };
    renderer_->BeginFrame(kBackgroundColor);
    for (int i = 0; i < capacity + 40; ++i)
        renderer_->DrawText(label(i), {0, 0}, 8, Color::White());
    EXPECT_EQ(renderer_->Text().CachedCount(), capacity);
    const int64_t rendered = renderer_->Text().RenderCount();
    renderer_->DrawText(label(capacity + 39), {0, 0}, 8, Color::White());  // newest: cached
    EXPECT_EQ(renderer_->Text().RenderCount(), rendered);
    renderer_->DrawText(label(0), {0, 0}, 8, Color::White());  // oldest: evicted
    EXPECT_EQ(renderer_->Text().RenderCount(), rendered + 1);
    EXPECT_EQ(renderer_->Text().CachedCount(), capacity);
    renderer_->EndFrame();
}

TEST_F(SdlRenderTest, MissingFontLogsOnceAndDrawsNothing) {
    const fs::path missing = dir_ / "NoSuchFont.ttf";
    renderer_->Text().Fonts().SetFontFile(FontFace::Regular, missing);
    LogCapture log;
    Image img;
    for (int frame = 0; frame < 3; ++frame)
        img = Frame([](SdlRenderer& r) { r.DrawText("Hello", {4, 20}, 16, Color::White()); });
    EXPECT_EQ(log.Count(missing.string()), 1) << log.Text();
    EXPECT_EQ(renderer_->MeasureText("Hello", 16), Vec2());
    ASSERT_NE(img.surface, nullptr);
    for (int y = 0; y < img.h(); ++y)
        for (int x = 0; x < img.w(); ++x)
            ASSERT_TRUE(Near(img, x, y, kBackground, 0));
    // The bold face is unaffected.
    EXPECT_GT(renderer_->MeasureText("Hello", 16, true).x, 0.0f);
}

TEST(FontLibrary, FindsNotoSans) {
    for (FontFace face : {FontFace::Regular, FontFace::Bold}) {
        const fs::path file = FontLibrary::FindDefault(face);
        EXPECT_TRUE(fs::exists(file)) << file;
        EXPECT_NE(file.filename().string().find("NotoSans"), std::string::npos);
    }
    EXPECT_NE(FontLibrary::FindDefault(FontFace::Regular),
              FontLibrary::FindDefault(FontFace::Bold));
}

// ---------------------------------------------------------------- Events

class SdlEventsTest : public SdlRenderTest {
  protected:
    void SetUp() override {
        SdlRenderTest::SetUp();
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        Input::Reset();
    }
    void TearDown() override { Input::Reset(); }

    Uint32 WindowId() const { return SDL_GetWindowID(renderer_->Window()); }

    void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = WindowId();
        e.button.which = which;
        e.button.button = button;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        e.tfinger.windowID = WindowId();
        Push(e);
    }
    void Step() {
        SdlRenderer::PumpEvents();
        Input::BeginFrame();
    }
};

TEST_F(SdlEventsTest, KeysMapToGameKeys) {
    struct Case {
        SDL_Scancode code;
        Key key;
    };
    const Case cases[] = {
        {SDL_SCANCODE_ESCAPE, Key::Escape}, {SDL_SCANCODE_LEFT, Key::Left},
        {SDL_SCANCODE_A, Key::Left},        {SDL_SCANCODE_RIGHT, Key::Right},
        {SDL_SCANCODE_D, Key::Right},       {SDL_SCANCODE_UP, Key::Up},
        {SDL_SCANCODE_W, Key::Up},          {SDL_SCANCODE_DOWN, Key::Down},
        {SDL_SCANCODE_S, Key::Down},        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_RETURN, Key::Enter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.code));
        Input::Reset();
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = WindowId();
        e.key.keysym.scancode = c.code;
        Push(e);
        Step();
        EXPECT_TRUE(Input::KeyPressed(c.key));
        EXPECT_TRUE(Input::KeyHeld(c.key));
        for (int k = 0; k < static_cast<int>(Key::Count); ++k) {
            if (static_cast<Key>(k) != c.key) {
                EXPECT_FALSE(Input::KeyHeld(static_cast<Key>(k)));
            }
        }
        e.type = SDL_KEYUP;
        Push(e);
        Step();
        EXPECT_FALSE(Input::KeyHeld(c.key));
    }
    SDL_Event other{};
    other.type = SDL_KEYDOWN;
    other.key.keysym.scancode = SDL_SCANCODE_Q;
    Push(other);
    Step();
    for (int k = 0; k < static_cast<int>(Key::Count); ++k)
        EXPECT_FALSE(Input::KeyHeld(static_cast<Key>(k)));
}

TEST_F(SdlEventsTest, LeftMouseDrivesThePointer) {
    Mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    Step();
    EXPECT_TRUE(Input::PointerPressed());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), Vec2(10, 20));

    SDL_Event move{};
    move.type = SDL_MOUSEMOTION;
    move.motion.windowID = WindowId();
    move.motion.x = 30;
    move.motion.y = 40;
    Push(move);
    Step();
    EXPECT_EQ(Input::PointerPosition(), Vec2(30, 40));

    Mouse(SDL_MOUSEBUTTONUP, 31, 41);
    Step();
    EXPECT_TRUE(Input::PointerReleased());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), Vec2(31, 41));
}

TEST_F(SdlEventsTest, IgnoredMouseEvents) {
    struct Case {
        const char* label;
        Uint8 button;
        Uint32 which;
    };
    const Case cases[] = {
        {"right button", SDL_BUTTON_RIGHT, 0},
        {"made up from a touch", SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Input::Reset();
        Mouse(SDL_MOUSEBUTTONDOWN, 10, 20, c.button, c.which);
        Step();
        EXPECT_FALSE(Input::PointerPressed());
        EXPECT_FALSE(Input::PointerHeld());
    }
}

TEST_F(SdlEventsTest, FirstFingerDrivesThePointer) {
    Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
    Step();
    EXPECT_TRUE(Input::PointerPressed());
    EXPECT_EQ(Input::PointerPosition(), Vec2(18, 64));

    Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);  // a second finger is ignored
    Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
    Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f);
    Step();
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), Vec2(36, 32));

    Finger(SDL_FINGERUP, 8, 0.8f, 0.8f);
    Step();
    EXPECT_TRUE(Input::PointerHeld());
    Finger(SDL_FINGERUP, 7, 0.5f, 0.75f);
    Step();
    EXPECT_TRUE(Input::PointerReleased());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), Vec2(36, 96));
}

TEST_F(SdlEventsTest, LetterboxedWindowMapsPointerToLogicalPixels) {
    SDL_SetWindowSize(renderer_->Window(), 4 * kW, 2 * kH);  // 288x256: bars left and right
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    Finger(SDL_FINGERDOWN, 1, 0.375f, 0.25f);  // window (108, 64)
    Step();
    EXPECT_EQ(Input::PointerPosition(), Vec2(18, 32));
    Finger(SDL_FINGERUP, 1, 0.375f, 0.25f);
    Step();

    Mouse(SDL_MOUSEBUTTONDOWN, 144, 128);  // window centre
    Step();
    EXPECT_EQ(Input::PointerPosition(), Vec2(36, 64));
}

TEST_F(SdlEventsTest, QuitIsForwarded) {
    Step();
    EXPECT_FALSE(Input::QuitRequested());
    SDL_Event e{};
    e.type = SDL_QUIT;
    Push(e);
    Step();
    EXPECT_TRUE(Input::QuitRequested());
}

}  // namespace
}  // namespace bw
