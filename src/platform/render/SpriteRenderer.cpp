/*
 * Resolves a sprite name to a catalogue index on first use and keeps it, then packs index, size,
 * tint and transform into one SpriteDraw for the renderer. SetSprite resets the index so the next
 * use looks the name up again.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/render/SpriteCatalog.h"

namespace bw {

SpriteRenderer::SpriteRenderer(std::string sprite, Vec2 size_) : size(size_) {
    SetSprite(std::move(sprite));
}

void SpriteRenderer::SetSprite(std::string name) {
    spriteName_ = std::move(name);
    spriteIndex_ = -2;
}

int SpriteRenderer::spriteIndex() const {
    if (spriteIndex_ == -2) {
        Renderer* r = Graphics::renderer();
        // This -1 is not stored, so the lookup is tried again once a renderer exists.
        if (!r) return -1;
        spriteIndex_ = spriteName_.empty() ? -1 : r->Sprites().Find(spriteName_);
    }
    return spriteIndex_;
}

Vec2 SpriteRenderer::DrawSize() const {
    // Both sides must be positive; {3, 0} falls through to the sprite's own size.
    if (size.x > 0.0f && size.y > 0.0f) return size;
    int index = spriteIndex();
    if (index >= 0)
        return Graphics::renderer()->Sprites().Info(index).size * Graphics::kUnitsPerSvg;
    return {1.0f, 1.0f};
}

void SpriteRenderer::Draw(Renderer& r, const Affine2& worldToScreen) {
    if (color.a <= 0.0f) return;
    SpriteDraw draw;
    draw.sprite = spriteIndex();
    // Rightmost in the product, so mirroring happens in the object's local space, before its own
    // transform.
    const Affine2 flip = Affine2::Scale({flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f});
    draw.toScreen = worldToScreen * transform()->LocalToWorld() * flip;
    draw.size = DrawSize();
    draw.color = color;
    draw.mode = drawMode;
    draw.unitsPerSvg = Graphics::kUnitsPerSvg;
    draw.fillAmount = fillAmount;
    draw.fillOrigin = fillOrigin;
    r.DrawSprite(draw);
}

}  // namespace bw
