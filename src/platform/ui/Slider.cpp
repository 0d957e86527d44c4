/*
 * Holds a value clamped to a range and mirrors it into a fill image and a handle. Value and range
 * setters, and presses and drags converted by SetFromPointer, end in Set, which updates the
 * visuals before it tells listeners, so a listener sees the slider already in its new state.
 * Changes of direction, fill or handle redo the visuals alone.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace bw {

int Slider::axis() const {
    return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
    return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
}

void Slider::SetDirection(Direction d) {
    direction_ = d;
    UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    // Fits the current value to the new limits and notifies if it moves: 5 under a new range of 0
    // to 3 becomes 3.
    Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    Set(value_, true);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below, so it reads as 0.
    if (max_ == min_) return 0.0f;
    return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(Lerp(min_, max_, Clamp01(t)));
}

void Slider::SetFillImage(Image* image) {
    fill_ = image;
    UpdateVisuals();
}

void Slider::SetHandle(RectTransform* handle) {
    handle_ = handle;
    UpdateVisuals();
}

void Slider::Set(float v, bool notify) {
    // min_ may be the larger one, while std::clamp needs its bounds in order.
    const float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    // Compared after clamping and rounding, so a drag that stays on the same whole step is silent.
    const bool changed = v != value_;
    value_ = v;
    // Needed even for an unchanged value: 5 sits at 0.5 in a range of 0 to 10 but at 0.25 in 0 to
    // 20.
    UpdateVisuals();
    if (changed && notify) onValueChanged.Invoke(v);
}

void Slider::UpdateVisuals() {
    const float n = normalizedValue();
    const int a = axis();
    if (Image* fill = fill_.Get()) {
        if (fill->type == ImageMode::Filled) {
            fill->fillAmount = n;
            fill->fillOrigin = a == 0 ? (reversed() ? FillOrigin::Right : FillOrigin::Left)
                                      : (reversed() ? FillOrigin::Top : FillOrigin::Bottom);
        } else if (RectTransform* rt = fill->rectTransform()) {
            // The anchors across the bar are kept. Along it, n = 0.3 spans 0 to 0.3, or 0.7 to 1
            // when reversed.
            Vec2 lo = rt->anchorMin(), hi = rt->anchorMax();
            (a == 0 ? lo.x : lo.y) = reversed() ? 1.0f - n : 0.0f;
            (a == 0 ? hi.x : hi.y) = reversed() ? 1.0f : n;
            rt->SetAnchors(lo, hi);
        }
    }
    if (RectTransform* h = handle_.Get()) {
        Vec2 lo = h->anchorMin(), hi = h->anchorMax();
        // Both anchors get this one point along the axis, so the handle moves without stretching.
        const float at = reversed() ? 1.0f - n : n;
        (a == 0 ? lo.x : lo.y) = at;
        (a == 0 ? hi.x : hi.y) = at;
        h->SetAnchors(lo, hi);
    }
}

// A stretched fill changes size with the value, so its parent is measured instead of the fill
// itself. Without a usable fill it is the handle's parent, then the slider's own rect.
RectTransform* Slider::DragArea() const {
    if (const Image* fill = fill_.Get()) {
        RectTransform* rt = fill->rectTransform();
        if (fill->type == ImageMode::Filled && rt) return rt;  // spans the whole bar
        if (rt && rt->parentRect()) return rt->parentRect();
    }
    if (const RectTransform* h = handle_.Get(); h && h->parentRect()) return h->parentRect();
    return RectTransform::Of(gameObject());
}

void Slider::SetFromPointer(Vec2 screen) {
    const RectTransform* area = DragArea();
    Vec2 local;
    if (!area || !area->ScreenToLocal(screen, &local)) return;
    const Rect r = area->rect();
    const float span = axis() == 0 ? r.w : r.h;
    if (span <= 0.0f) return;
    // With r.x = -50 and a span of 200, local.x = 0 gives 0.25, or 0.75 when reversed. Positions
    // past the ends are clamped by SetNormalizedValue.
    float t = axis() == 0 ? (local.x - r.x) / span : (local.y - r.y) / span;
    if (reversed()) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    // Runs before the check so the press is recorded even while the slider may not be moved.
    Selectable::OnPointerDown(data);
    if (IsLive() && IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnDrag(PointerEventData& data) {
    if (IsLive() && IsInteractable()) SetFromPointer(data.position);
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::OnDestroy() {
    onValueChanged.Clear();
}

}  // namespace bw
