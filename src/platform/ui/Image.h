// A sprite of the catalogue stretched over the object's rectangle: simple, nine-sliced (the
// borders keep their size, in canvas units per SVG unit of the canvas), or filled from one edge
// by fillAmount. Without a sprite (or with an unknown name) it is a plain rectangle in `color`.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/render/Renderer.h"
#include "platform/ui/Graphic.h"

namespace bw {

class Image : public Graphic {
  public:
    Image() = default;
    explicit Image(std::string_view sprite, Color tintColor = Color::White());

    void SetSprite(std::string_view name);
    const std::string& sprite() const { return spriteName_; }
    // Catalogue index, or -1 (none or unknown). Resolved once per catalogue generation.
    int spriteIndex() const;

    ImageMode type = ImageMode::Simple;
    float fillAmount = 1.0f;
    FillOrigin fillOrigin = FillOrigin::Left;
    // Simple and filled: fit the sprite inside the rectangle keeping its aspect.
    bool preserveAspect = false;
    // Draws the art in shades of grey (then tinted), as for a character already beaten.
    bool grayscale = false;
    // Sliced: divides the canvas's units per SVG unit (2 halves the borders).
    float pixelsPerUnitMultiplier = 1.0f;

    // The sprite's own size in canvas units (zero without a sprite).
    Vec2 NativeSize() const;
    void SetNativeSize();

    void DrawUi(Renderer& renderer, const UiNodeState& state) override;

  private:
    std::string spriteName_;
    mutable int index_ = -1;
    mutable uint32_t resolvedGeneration_ = 0;
    mutable const Renderer* resolvedWith_ = nullptr;
};

}  // namespace bw
