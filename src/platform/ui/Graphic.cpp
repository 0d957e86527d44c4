/*
 * Mixes the colour a graphic is drawn with, finds its rectangle and answers the default hit test.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace bw {

Color Graphic::DrawColor(float alpha) const {
    Color c = color * tint_;
    c.a *= alpha;
    return c;
}

RectTransform* Graphic::rectTransform() const {
    // A null result is not kept, so a rectangle added later is still found.
    if (RectTransform* r = rect_.Get()) return r;
    if (!gameObject()) return nullptr;
    RectTransform* r = gameObject()->GetComponent<RectTransform>();
    rect_ = r;
    return r;
}

bool Graphic::RaycastHit(Vec2 local, const Rect& rect) const {
    return rect.Contains(local);
}

}  // namespace bw
