// The real backend: draws sprite quads and text with SDL2's SDL_Renderer, rasterising the SVG
// art at the size it appears on screen. Headless mode runs on SDL's offscreen video driver; a
// window needs a real display and refuses the offscreen and dummy drivers, which show nothing.
// With skipUnchangedFrames a frame's calls are recorded and drawn at EndFrame, and a frame
// equal to the last one drawn is not drawn again: a still screen then costs next to nothing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteCatalog.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/WindowFit.h"

struct SDL_Window;  // SDL stays private to the platform library

namespace bw {

struct SdlRendererOptions {
    bool headless = false;  // offscreen video driver, software rendering, no display needed
    int width = 540;        // logical viewport
    int height = 960;
    // The window's size from the last run (screen points, 0 for none). Either way the window
    // fits the display's usable area (see FitWindow); headless, it is the viewport's size.
    int windowWidth = 0;
    int windowHeight = 0;
    std::string title = "Brindlewick";
    std::filesystem::path icon;           // an SVG drawn as the window's icon; empty: none
    bool vsync = false;                   // present in step with the display's refresh where it can
    bool skipUnchangedFrames = false;     // a frame equal to the last one drawn is not drawn
    std::filesystem::path spriteCatalog;  // sprites.json; empty starts with no file sprites
    // Headless only: the SDL renderer to draw offscreen with ("opengl" where the offscreen
    // video driver offers it); empty draws with SDL's software renderer.
    std::string headlessRenderDriver;
};

class SdlRenderer : public Renderer {
  public:
    // Default limit of the SVG texture cache; least recently drawn sizes go first.
    static constexpr int64_t kDefaultTextureBudget = int64_t{128} << 20;

    // Null (with *error set and logged) if SDL, the window or the catalogue cannot be set up.
    static std::unique_ptr<SdlRenderer> Create(const SdlRendererOptions& opts, std::string* error);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Polls SDL and feeds bw::Input in logical viewport pixels (pointer, keys, quit).
    static void PumpEvents();

    int Width() const override { return width_; }
    int Height() const override { return height_; }
    void BeginFrame(Color clear) override;
    void DrawSprite(const SpriteDraw& draw) override;
    void SetClip(const Rect& rect) override;
    void ClearClip() override;
    void EndFrame() override;
    // PNG of the last finished frame at the logical size; parent folders are created.
    bool SaveScreenshot(const std::string& path) override;
    int DrawCallCount() const override { return drawCalls_; }
    SpriteCatalog& Sprites() override { return catalog_; }

    // Real pixels per logical pixel (letterboxed window size / logical size), as of the
    // latest BeginFrame.
    float PixelScale() const { return scale_; }

    // Text at real pixel size; `pixelSize` is the em size in logical pixels.
    void DrawText(std::string_view utf8, Vec2 topLeftScreen, float pixelSize, Color color,
                  bool bold = false) override;
    Vec2 MeasureText(std::string_view utf8, float pixelSize, bool bold = false) override;
    TextRenderer& Text() { return *text_; }

    SDL_Window* Window() const { return window_; }
    // The window's size in screen points.
    WindowSize WindowPoints() const;
    SDL_Renderer* NativeRenderer() const { return renderer_; }
    int CachedTextureCount() const { return static_cast<int>(textures_.size()); }
    int64_t CachedTextureBytes() const { return textureBytes_; }
    // Checked after each frame; textures that frame drew are kept even above the budget.
    void SetTextureBudget(int64_t bytes) { textureBudget_ = bytes; }
    int64_t SvgRasterCount() const { return rasterised_; }  // SVG rasterisations so far
    // Textures made from pixels so far: rasterised sprites and text lines.
    int64_t TextureUploads() const { return rasterised_ + (text_ ? text_->RenderCount() : 0); }

    // Window coordinates (SDL points) to logical viewport pixels, minding the letterbox.
    Vec2 WindowToLogical(Vec2 window) const;

    // Whether presents wait for the display's refresh, and its rate in Hz (0 when unknown).
    bool VSync() const { return vsync_; }
    int RefreshRate() const;
    // SDL's name of the renderer in use ("opengl", "software", ...).
    const std::string& RendererName() const { return rendererName_; }

    // Frames drawn and presented, and frames skipped as equal to the one before.
    int64_t PresentedFrames() const { return presented_; }
    int64_t SkippedFrames() const { return skipped_; }
    void SetSkipUnchangedFrames(bool skip) { skipUnchanged_ = skip; }
    // The next frame is drawn even if unchanged (the window was exposed, its targets reset).
    void RequestRedraw() { forceRedraw_ = true; }

  private:
    struct TexKey {
        int sprite;
        int w;
        int h;
        bool gray;
        bool operator==(const TexKey&) const = default;
    };
    struct TexKeyHash {
        size_t operator()(const TexKey& k) const noexcept;
    };
    struct TexEntry {
        SDL_Texture* texture = nullptr;
        Vec2 uvMax{1.0f, 1.0f};  // the art may end inside the last texel column or row
        float texelsPerSvg = 1.0f;
        int w = 0;
        int h = 0;
        int64_t bytes = 0;
        uint64_t lastUsed = 0;
    };

    SdlRenderer() = default;
    bool UpdateCanvas(std::string* error);
    void ResetSpriteCache();
    const TexEntry* SpriteTexture(int sprite, const SpriteInfo& info, int w, int h, bool gray);
    void EvictTextures();
    // Drawing into the canvas, and the canvas onto the window.
    void StartCanvas(Color clear);
    void Present();
    void DrawSpriteNow(const SpriteDraw& draw);
    void DrawTextNow(std::string_view utf8, Vec2 topLeftScreen, float pixelSize, Color color,
                     bool bold);
    void SetClipNow(const Rect& rect);

    int width_ = 0;
    int height_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* canvas_ = nullptr;  // the frame is drawn here so it survives Present
    int canvasW_ = 0;
    int canvasH_ = 0;
    float scale_ = 1.0f;
    Vec2 canvasScale_{1.0f, 1.0f};  // canvas pixels per logical pixel, per axis

    SpriteCatalog catalog_;
    uint32_t catalogGeneration_ = 0;
    std::unordered_map<TexKey, TexEntry, TexKeyHash> textures_;
    std::vector<uint8_t> brokenSprite_;  // 1 once a sprite's SVG failed: placeholder, no retry
    int64_t textureBytes_ = 0;
    int64_t textureBudget_ = kDefaultTextureBudget;
    int64_t rasterised_ = 0;
    std::unique_ptr<TextRenderer> text_;

    uint64_t frame_ = 0;
    int drawCalls_ = 0;
    bool inFrame_ = false;
    bool hasFrame_ = false;
    bool videoStarted_ = false;
    bool imageStarted_ = false;
    bool warnedOutsideFrame_ = false;
    bool software_ = false;  // SDL's software renderer: quads land on whole pixels
    bool vsync_ = false;
    std::string rendererName_;

    // This frame's calls and those of the last frame drawn.
    DrawList recording_;
    DrawList shown_;
    bool skipUnchanged_ = false;
    bool recordFrame_ = false;  // this frame is recorded, to be drawn (or not) at EndFrame
    bool forceRedraw_ = true;
    int64_t presented_ = 0;
    int64_t skipped_ = 0;
};

}  // namespace bw
