// The drawing surface the engine talks to. Game code never sees it: components fill a frame of
// draw calls through the camera, and the backend (SDL or null) turns them into pixels.
// All coordinates here are screen pixels of the logical 9:16 viewport, y pointing down.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace bw {

class SpriteCatalog;

enum class ImageMode { Simple, Sliced, Filled };
enum class FillOrigin { Left, Bottom, Right, Top };

struct SpriteDraw {
    int sprite = -1;        // index in the SpriteCatalog; -1 draws a plain coloured quad
    Affine2 toScreen;       // maps sprite-local units (centre at 0,0, y up) to screen pixels
    Vec2 size{1.0f, 1.0f};  // quad size in sprite-local units
    Color color;            // tint, multiplied with the texture
    ImageMode mode = ImageMode::Simple;
    float unitsPerSvg = 0.01f;  // sprite-local units per SVG unit (slice borders scale by it)
    float fillAmount = 1.0f;    // Filled mode: fraction shown from fillOrigin
    FillOrigin fillOrigin = FillOrigin::Left;
    bool grayscale = false;  // the art's colours reduced to their brightness before the tint
};

class Renderer {
  public:
    virtual ~Renderer() = default;

    // Size of the logical viewport in pixels (letterboxed inside the real window).
    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    virtual void DrawSprite(const SpriteDraw& draw) = 0;
    // Clip rectangle in screen pixels for the calls that follow; an empty rect clears the clip.
    virtual void SetClip(const Rect& rect) = 0;
    virtual void ClearClip() = 0;
    virtual void EndFrame() = 0;

    // One line of UTF-8 text (lines split on '\n') with its top-left corner at `topLeft`;
    // `pixelSize` is the font size in viewport pixels.
    virtual void DrawText(std::string_view utf8, Vec2 topLeft, float pixelSize, Color color,
                          bool bold = false) = 0;
    // Width and height the same text would cover.
    virtual Vec2 MeasureText(std::string_view utf8, float pixelSize, bool bold = false) = 0;

    // Writes the last finished frame as PNG. Returns false (and logs why) on failure.
    virtual bool SaveScreenshot(const std::string& path) = 0;

    // Draw calls issued since BeginFrame; tests and benchmarks read it.
    virtual int DrawCallCount() const = 0;

    virtual SpriteCatalog& Sprites() = 0;
};

}  // namespace bw
