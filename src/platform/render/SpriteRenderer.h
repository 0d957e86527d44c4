// Draws one sprite of the catalogue at its object's transform, tinted and optionally
// mirrored, sliced or partly filled.
#pragma once

#include <string>
#include <vector>

#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"

namespace bw {

class SpriteRenderer : public Drawable {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::string sprite, Vec2 size = {0.0f, 0.0f});

    // Sprite by catalogue name; an empty or unknown name draws a plain quad in `color`.
    void SetSprite(std::string name);
    const std::string& sprite() const { return spriteName_; }
    int spriteIndex() const;

    Color color;
    bool flipX = false;
    bool flipY = false;
    ImageMode drawMode = ImageMode::Simple;
    float fillAmount = 1.0f;
    FillOrigin fillOrigin = FillOrigin::Left;

    // Size in world units; zero means the sprite's own size (SVG units / 100).
    Vec2 size;
    Vec2 DrawSize() const;

    void Draw(Renderer& renderer, const Affine2& worldToScreen) override;

  private:
    std::string spriteName_;
    mutable int spriteIndex_ = -2;  // -2: not resolved yet
};

}  // namespace bw
