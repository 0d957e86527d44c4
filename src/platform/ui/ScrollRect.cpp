/*
 * Moves a content rectangle inside a viewport by drag, wheel, glide and elastic pull. Edges are
 * compared in the viewport's local space, where CalculateOffset gives the correction that would
 * close any gap between content and view. Drag events move the content directly, and LateUpdate
 * applies the wheel, then glide or pull back, then samples the drag speed for the glide after
 * release. It ends by comparing view, content and position with the previous frame, so listeners
 * hear of a change whichever path caused it.
 */
#include "platform/ui/ScrollRect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"

namespace bw {

namespace {
float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

// Resistance grows with distance and the result never reaches viewSize. Pulling 100 past the edge
// of a view of 500 gives f = 1 - 1/1.11, about 0.099, so the content moves about 49.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    const float f = 1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f);
    return f * viewSize * (overStretching < 0.0f ? -1.0f : 1.0f);
}

float ScrollRect::SmoothDamp(float current, float target, float& velocity, float smoothTime,
                             float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) by a polynomial, which stays between 0 and 1 for any positive step, so
    // a long frame cannot make the motion blow up.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        // Speed left over here would carry the next step past the target.
        velocity = 0.0f;
    }
    return out;
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return gameObject() ? RectTransform::Of(gameObject()) : nullptr;
}

ScrollRect::Bounds ScrollRect::ViewBounds() const {
    const RectTransform* v = viewport();
    if (!v) return {};
    const Rect r = v->rect();
    return {{r.x, r.y}, {r.x + r.w, r.y + r.h}};
}

ScrollRect::Bounds ScrollRect::ContentBounds() const {
    const RectTransform* c = content();
    const RectTransform* v = viewport();
    if (!c || !v) return {};
    // Content local to world to viewport local, so scaling or rotation between the two is already
    // in the bounds.
    const Affine2 m = v->transform()->LocalToWorld().Inverse() * c->transform()->LocalToWorld();
    Vec2 corners[4];
    c->GetLocalCorners(corners);
    Bounds b{m.Apply(corners[0]), m.Apply(corners[0])};
    for (const Vec2& corner : corners) {
        const Vec2 p = m.Apply(corner);
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y)};
    }
    // Content smaller than the view rests where its pivot puts it.
    const Bounds view = ViewBounds();
    Vec2 size = b.size();
    Vec2 centre = (b.min + b.max) * 0.5f;
    const Vec2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        const float excess = At(view.size(), a) - At(size, a);
        if (excess > 0.0f) {
            // Pads small content to the view's size, with the pivot deciding which side gets the
            // padding. Content from 60 to 100 with pivot 1 in a view from 0 to 100 has an excess
            // of 60: the centre moves from 80 to 50 and the bounds become 0 to 100, so no
            // correction arises.
            At(centre, a) -= excess * (At(pivot, a) - 0.5f);
            At(size, a) = At(view.size(), a);
        }
    }
    return {centre - size * 0.5f, centre + size * 0.5f};
}

// The correction needed if the content moved by `delta` from where it is now. With a view from 0
// to 100 and content from -50 to 150, a delta of 70 would put the lower edge at 20, so the answer
// is -20. Differences within 0.001 count as resting at the edge, so rounding starts no motion.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const bool enabled[2] = {horizontal, vertical};
    for (int a = 0; a < 2; ++a) {
        if (!enabled[a]) continue;
        const float lo = At(content.min, a) + At(delta, a);
        const float hi = At(content.max, a) + At(delta, a);
        const float minOffset = At(view.min, a) - lo;
        const float maxOffset = At(view.max, a) - hi;
        if (minOffset < -0.001f)
            At(offset, a) = minOffset;
        else if (maxOffset > 0.001f)
            At(offset, a) = maxOffset;
    }
    return offset;
}

// A locked axis keeps its current value, and an unchanged position is not written at all.
void ScrollRect::SetContentPosition(Vec2 position) {
    RectTransform* c = content();
    if (!c) return;
    const Vec2 now = c->anchoredPosition();
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (!(position == now)) c->SetAnchoredPosition(position);
}

// The share of the hidden length lying before the view's lower edge: content from -50 to 150 in a
// view from 0 to 100 hides 100, giving 50 / 100 = 0.5. With nothing hidden there is no length to
// divide by, so the answer is 0 or 1.
Vec2 ScrollRect::normalizedPosition() const {
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    Vec2 out;
    for (int a = 0; a < 2; ++a) {
        const float hidden = At(content.size(), a) - At(view.size(), a);
        if (hidden <= 0.0f)
            At(out, a) = At(view.min, a) > At(content.min, a) ? 1.0f : 0.0f;
        else
            At(out, a) = (At(view.min, a) - At(content.min, a)) / hidden;
    }
    return out;
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    RectTransform* c = content();
    if (!c) return;
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    Vec2 anchored = c->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
        const float hidden = At(content.size(), a) - At(view.size(), a);
        // Position 0.25 with 100 hidden wants the content's lower edge 25 below the view's; if it
        // is now 50 below, the anchored position grows by 25.
        const float wantMin = At(view.min, a) - At(position, a) * hidden;
        At(anchored, a) += wantMin - At(content.min, a);
    }
    c->SetAnchoredPosition(anchored);
    // A glide still running would carry the content away from the position just set.
    velocity_ = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    const RectTransform* v = viewport();
    if (!IsLive() || !content() || !v) return;
    // Both start points are recorded only if the pointer maps into the viewport; otherwise no drag
    // begins, and OnDrag and OnEndDrag do nothing.
    if (!v->ScreenToLocal(data.position, &pointerStartLocal_)) return;
    contentStart_ = content()->anchoredPosition();
    dragging_ = true;
    onBeginDrag.Invoke();
}

void ScrollRect::OnDrag(PointerEventData& data) {
    const RectTransform* v = viewport();
    if (!dragging_ || !IsLive() || !content() || !v) return;
    Vec2 local;
    if (!v->ScreenToLocal(data.position, &local)) return;
    // Measured from the start of the drag, not from the last event, so the resistance below does
    // not build up from one event to the next.
    Vec2 position = contentStart_ + (local - pointerStartLocal_);
    const Vec2 offset = CalculateOffset(position - content()->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Bounds view = ViewBounds();
        for (int a = 0; a < 2; ++a)
            if (At(offset, a) != 0.0f)
                At(position, a) -= RubberDelta(At(offset, a), At(view.size(), a));
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    if (!dragging_) return;
    dragging_ = false;
    onEndDrag.Invoke();
}

void ScrollRect::OnDisable() {
    UiBehaviour::OnDisable();
    // A drag cut short by disabling the view still ends for those who follow it.
    const bool wasDragging = dragging_;
    // Cleared before the event goes out, so listeners see the drag as over and a late OnEndDrag
    // cannot report it twice.
    dragging_ = false;
    velocity_ = {};
    if (wasDragging) onEndDrag.Invoke();
}

void ScrollRect::OnDestroy() {
    onValueChanged.Clear();
    onBeginDrag.Clear();
    onEndDrag.Clear();
}

// Uses the content without checking it, so the caller must have made sure there is one.
void ScrollRect::ApplyWheel() {
    const Vec2 wheel = Input::WheelDelta();
    const RectTransform* v = viewport();
    if (scrollSensitivity <= 0.0f || dragging_ || (wheel.x == 0.0f && wheel.y == 0.0f) || !v ||
        !v->ContainsScreenPoint(Input::PointerPosition()))
        return;
    // Turning the wheel towards you scrolls on, as a page goes down or a row goes right.
    Vec2 delta{-wheel.x, -wheel.y};
    // A one-way view borrows the other wheel axis only when its own is still. The borrowed value
    // keeps its sign, unlike the view's own axis, which is negated above.
    if (horizontal && !vertical && delta.x == 0.0f) delta.x = wheel.y;
    if (vertical && !horizontal && delta.y == 0.0f) delta.y = wheel.x;
    delta = delta * scrollSensitivity;
    Vec2 position = content()->anchoredPosition() + delta;
    // Only Clamped is cut off at the edge here; Elastic may go past it and is pulled back in
    // LateUpdate.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content()->anchoredPosition());
    velocity_ = {};
    SetContentPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    ApplyWheel();
    const float dt = Time::unscaledDeltaTime();
    Vec2 offset = CalculateOffset({});
    const bool moving = velocity_.x != 0.0f || velocity_.y != 0.0f;
    // With no time passed nothing moves, and during a drag the pointer alone places the content.
    if (!dragging_ && dt > 0.0f && (offset.x != 0.0f || offset.y != 0.0f || moving)) {
        Vec2 position = c->anchoredPosition();
        const bool enabled[2] = {horizontal, vertical};
        for (int a = 0; a < 2; ++a) {
            float& v = At(velocity_, a);
            if (!enabled[a]) {
                v = 0.0f;
                continue;
            }
            if (movementType == MovementType::Elastic && At(offset, a) != 0.0f) {
                const float p = At(position, a);
                // Past an edge the pull takes over from the glide but starts with its velocity, so
                // content that glides out slows down and returns without a jump.
                At(position, a) = SmoothDamp(p, p + At(offset, a), v, elasticity, dt);
                if (std::abs(v) < 1.0f) v = 0.0f;
            } else if (inertia) {
                // The power of dt makes the slowdown independent of frame rate: at a rate of
                // 0.135, a speed of 1000 falls to about 367 after half a second however many
                // frames that took. Below 1 unit per second it stops outright instead of creeping
                // on.
                v *= std::pow(decelerationRate, dt);
                if (std::abs(v) < 1.0f) v = 0.0f;
                At(position, a) += v * dt;
            } else {
                v = 0.0f;
            }
        }
        if (movementType == MovementType::Clamped) {
            offset = CalculateOffset(position - c->anchoredPosition());
            position += offset;
        }
        SetContentPosition(position);
    }
    if (dragging_ && inertia && dt > 0.0f && hasPrevious_) {
        const Vec2 now = (c->anchoredPosition() - prevPosition_) / dt;
        // Blends the latest speed in, about a sixth per frame at 60 frames a second, so one jerky
        // frame does not set the glide. Holding the finger still lets the speed fade, and a
        // release after a pause barely glides.
        velocity_ = Lerp(velocity_, now, std::min(1.0f, dt * 10.0f));
    }
    const Bounds view = ViewBounds();
    const Bounds content = ContentBounds();
    const Vec2 position = c->anchoredPosition();
    if (!hasPrevious_ || !(view == prevView_) || !(content == prevContent_) ||
        !(position == prevPosition_)) {
        // The first pass only records a starting state. The values stored below were taken before
        // this call, so if a listener moves the content, the next frame sees and reports that move
        // too.
        if (hasPrevious_) onValueChanged.Invoke(normalizedPosition());
        hasPrevious_ = true;
        prevView_ = view;
        prevContent_ = content;
        prevPosition_ = position;
    }
}

}  // namespace bw
