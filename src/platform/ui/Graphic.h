// Base of everything a canvas draws (Image, Text): a colour, whether it takes pointer hits, and
// the tint that buttons drive. The tint is kept apart from the colour so a button's states never
// overwrite a colour the game set.
#pragma once

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBehaviour.h"

namespace bw {

class Renderer;
class RectTransform;

// What a canvas walk knows about one object when it reaches it.
struct UiNodeState {
    Affine2 toScreen;    // the object's local space to viewport pixels
    float alpha = 1.0f;  // product of the canvas groups above
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;                 // viewport pixels, y down, valid when clipped
    float unitsPerSvg = 1.0f;  // canvas units per SVG unit
    Rect rect;  // the object's rectangle in its local space (empty without a RectTransform)
};

class Graphic : public UiBehaviour {
  public:
    Color color = Color::White();
    bool raycastTarget = true;

    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    // color × tint, with the walk's alpha folded in.
    Color DrawColor(float alpha) const;

    RectTransform* rectTransform() const;

    // Hit test in local coordinates against the object's rectangle; the default takes all of it.
    virtual bool RaycastHit(Vec2 local, const Rect& rect) const;
    virtual void DrawUi(Renderer& renderer, const UiNodeState& state) = 0;

    UiRole role() const override { return UiRole::Graphic; }

  private:
    Color tint_ = Color::White();
    mutable Ref<RectTransform> rect_;
};

}  // namespace bw
