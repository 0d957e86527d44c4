// A renderer that draws nothing: for logic tests and benchmarks. It counts calls and keeps the
// most recent draws in a fixed ring so tests can inspect what the game asked for.
#pragma once

#include <array>
#include <cstdint>

#include "platform/render/Renderer.h"
#include "platform/render/SpriteCatalog.h"

namespace bw {

class NullRenderer : public Renderer {
  public:
    static constexpr int kHistory = 64;  // draws remembered; older ones are overwritten

    explicit NullRenderer(int width = 540, int height = 960);

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void BeginFrame(Color clear) override;
    void DrawSprite(const SpriteDraw& draw) override;
    void SetClip(const Rect& rect) override;
    void ClearClip() override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path) override;
    int DrawCallCount() const override { return drawCalls_; }
    // Counts as a draw call; measures with fixed metrics (0.5 em per character, 1.2 em per line)
    // so layout tests are exact without fonts.
    void DrawText(std::string_view utf8, Vec2 topLeft, float pixelSize, Color color,
                  bool bold = false) override;
    Vec2 MeasureText(std::string_view utf8, float pixelSize, bool bold = false) override;
    SpriteCatalog& Sprites() override { return catalog_; }

    // What tests look at.
    int FramesFinished() const { return framesFinished_; }
    int64_t TotalDrawCalls() const { return totalDraws_; }
    // Draws available through RecentDraw: min(total draws, kHistory).
    int RecordedCount() const;
    // back = 0 is the latest draw, 1 the one before, up to RecordedCount() - 1.
    const SpriteDraw& RecentDraw(int back) const;
    Color LastClearColor() const { return clear_; }
    bool HasClip() const { return hasClip_; }
    const Rect& Clip() const { return clip_; }
    bool InFrame() const { return inFrame_; }

  private:
    int width_;
    int height_;
    SpriteCatalog catalog_;
    std::array<SpriteDraw, kHistory> ring_{};
    int64_t totalDraws_ = 0;
    int drawCalls_ = 0;
    int framesFinished_ = 0;
    Color clear_ = Color::Black();
    Rect clip_;
    bool hasClip_ = false;
    bool inFrame_ = false;
};

}  // namespace bw
