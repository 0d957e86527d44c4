/*
 * Turns a sprite name into a catalogue index when one is needed and submits one sprite draw for
 * the object's rectangle. SetSprite() only stores the name; spriteIndex() does the lookup and
 * keeps the result for NativeSize() and DrawUi(). An index of -1 still goes to the renderer from
 * DrawUi(), while SetNativeSize() then changes nothing.
 */
#include "platform/ui/Image.h"

#include "platform/core/GameObject.h"
#include "platform/render/Drawable.h"
#include "platform/render/SpriteCatalog.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace bw {

Image::Image(std::string_view sprite, Color tintColor) {
    color = tintColor;
    SetSprite(sprite);
}

void Image::SetSprite(std::string_view name) {
    if (name == spriteName_) return;
    spriteName_.assign(name);
    // Makes the next spriteIndex() look the new name up; no renderer has to exist yet.
    resolvedWith_ = nullptr;
}

int Image::spriteIndex() const {
    Renderer* r = Graphics::renderer();
    if (!r) return -1;
    const uint32_t generation = r->Sprites().Generation();
    if (resolvedWith_ != r || resolvedGeneration_ != generation) {
        index_ = spriteName_.empty() ? -1 : r->Sprites().Find(spriteName_);
        resolvedWith_ = r;
        resolvedGeneration_ = generation;
    }
    return index_;
}

Vec2 Image::NativeSize() const {
    const int index = spriteIndex();
    // Also covers a missing renderer, so the dereference below needs no check of its own.
    if (index < 0) return {};
    const Canvas* c = rectTransform() ? rectTransform()->canvas() : nullptr;
    const float units = c ? c->UnitsPerSvg() : Canvas::kScreenUnitsPerSvg;
    return Graphics::renderer()->Sprites().Info(index).size * units;
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    const Vec2 native = NativeSize();
    if (!rt || native.x <= 0.0f) return;
    rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, native.x);
    rt->SetSizeWithCurrentAnchors(RectAxis::Vertical, native.y);
}

void Image::DrawUi(Renderer& renderer, const UiNodeState& state) {
    const Color c = DrawColor(state.alpha);
    if (c.a <= 0.0f) return;
    const Rect r = state.rect;
    if (r.w <= 0.0f || r.h <= 0.0f) return;
    SpriteDraw draw;
    draw.sprite = spriteIndex();
    Vec2 size{r.w, r.h};
    if (preserveAspect && type != ImageMode::Sliced && draw.sprite >= 0) {
        const Vec2 native = renderer.Sprites().Info(draw.sprite).size;
        if (native.x > 0.0f && native.y > 0.0f) {
            // The smaller ratio keeps both sides inside: a 50 by 50 sprite in a 200 by 100
            // rectangle gets min(4, 2) = 2 and is drawn 100 by 100.
            const float s = std::min(r.w / native.x, r.h / native.y);
            size = native * s;
        }
    }
    draw.toScreen = state.toScreen * Affine2::Translate({r.x + r.w * 0.5f, r.y + r.h * 0.5f});
    draw.size = size;
    draw.color = c;
    draw.mode = type;
    draw.unitsPerSvg =
        state.unitsPerSvg / (pixelsPerUnitMultiplier > 0.0f ? pixelsPerUnitMultiplier : 1.0f);
    draw.fillAmount = fillAmount;
    draw.fillOrigin = fillOrigin;
    draw.grayscale = grayscale;
    renderer.DrawSprite(draw);
}

}  // namespace bw
