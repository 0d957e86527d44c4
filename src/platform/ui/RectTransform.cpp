/*
 * Works out UI rectangles from anchors, pivot and parent size, and keeps each Transform's local
 * position in step with them. Sizes are computed on request by walking up the parents, while
 * positions are stored and written down the tree by the Sync methods. Sync works both ways: a
 * Transform moved by other code is adopted as a new anchored position, and otherwise the anchored
 * position is written out. Setters that move the anchor reference therefore sync before the change
 * as well as after it, then report the change to the layout. A rectangle driven by a canvas is
 * never placed here.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

namespace bw {

namespace {
Vec2 Mul(Vec2 a, Vec2 b) {
    return {a.x * b.x, a.y * b.y};
}
float& Axis(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

RectTransform* RectTransform::Of(const GameObject* object) {
    // GetComponent's answer without its dynamic_cast: every walk asks this for every node.
    if (!object) return nullptr;
    for (const auto& c : object->components()) {
        // A component awaiting destruction no longer counts, so a replacement added in the same
        // frame is found instead.
        if (c->family() != Component::Family::Ui || c->destroyPending()) continue;
        auto* u = static_cast<UiBehaviour*>(c.get());
        // The cast rests on role() alone, so no other class may return UiRole::RectTransform.
        if (u->role() == UiRole::RectTransform) return static_cast<RectTransform*>(u);
    }
    return nullptr;
}

RectTransform* RectTransform::parentRect() const {
    if (!gameObject()) return nullptr;
    const Transform* p = transform()->parent();
    if (!p) return nullptr;
    // The cached answer holds only for the same parent Transform. A null result is not trusted, so
    // a RectTransform added to the parent later is still found.
    if (p == parentRectOf_)
        if (RectTransform* cached = parentRect_.Get()) return cached;
    RectTransform* found = Of(p->gameObject());
    parentRect_ = found;
    parentRectOf_ = p;
    return found;
}

Vec2 RectTransform::ParentSize() const {
    const RectTransform* p = parentRect();
    return p ? p->size() : Vec2{};
}

// Anchor span times parent size, plus sizeDelta: in a parent 800 wide, anchors 0.25 to 0.75 and a
// sizeDelta of -20 give 400 - 20 = 380. Without a parent rectangle the span counts for nothing and
// sizeDelta is the whole size.
Vec2 RectTransform::size() const {
    Vec2 screen;
    if (driven_)
        if (const Canvas* c = driver_.Get(); c && c->ScreenRootSize(&screen)) return screen;
    return Mul(ParentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
}

Vec2 RectTransform::SizeInParent(Vec2 parentSize) const {
    Vec2 screen;
    if (driven_)
        if (const Canvas* c = driver_.Get(); c && c->ScreenRootSize(&screen)) return screen;
    return Mul(parentSize, anchorMax_ - anchorMin_) + sizeDelta_;
}

Rect RectTransform::rect() const {
    return RectForSize(size());
}

Vec2 RectTransform::AnchorReference(Vec2 parentSize, Vec2 parentPivot) const {
    const Vec2 parentMin = -Mul(parentPivot, parentSize);
    return parentMin + Mul(parentSize, anchorMin_ + Mul(anchorMax_ - anchorMin_, pivot_));
}

void RectTransform::Sync() const {
    if (!gameObject()) return;
    SyncWithParent(parentRect());
}

void RectTransform::SyncWithParent(const RectTransform* parent) const {
    if (driven_) return;
    SyncWithParent(parent, parent ? parent->size() : Vec2{});
}

// Decides which side wins, by comparing the Transform with what was last written. A new parent or
// an outside move changes the anchored position; a changed reference or a pending request rewrites
// the Transform. If the reference goes from 100 to 150 with an anchored x of 10, the local x goes
// from 110 to 160.
void RectTransform::SyncWithParent(const RectTransform* parent, Vec2 parentSize) const {
    if (driven_) return;
    Transform* t = transform();
    const Vec3 lp = t->localPosition();
    const Vec2 ref = parent ? AnchorReference(parentSize, parent->pivot()) : Vec2{};
    const Transform* p = t->parent();
    if (!bound_) {
        bound_ = true;
        boundParent_ = p;
        // An object placed freely before it became a UI object keeps its place.
        if (!parent && !explicitPosition_) anchoredPosition_ = lp.xy() - ref;
    } else if (p != boundParent_) {
        // Re-parented: whatever SetParent kept (world or local position) stays.
        boundParent_ = p;
        // The old offset meant something only under the old parent, so it is derived anew from
        // where the object stands now, and the Transform is left untouched.
        anchoredPosition_ = lp.xy() - ref;
        written_ = lp.xy();
        writtenRef_ = ref;
        return;
    } else if (lp.xy() != written_) {
        anchoredPosition_ += lp.xy() - written_;  // moved from outside
        // With the parent's rectangle as it was, the move stands exactly as written: placing
        // it again from the anchored position could round it by a hair, and then a layout
        // pass would move what nothing asked to move.
        if (ref == writtenRef_) {
            written_ = lp.xy();
            return;
        }
    } else if (ref == writtenRef_ && !placeAsked_) {
        return;  // placed for this reference already (or moved there from outside)
    }
    const Vec2 want = ref + anchoredPosition_;
    // Only x and y belong to the rectangle; z keeps whatever depth it was given.
    if (want != lp.xy()) t->SetLocalPosition({want.x, want.y, lp.z});
    written_ = want;
    writtenRef_ = ref;
    placeAsked_ = false;
}

// Places descendants top down. The walk stops at a child without a RectTransform, so rectangles
// below such a child are not reached.
void RectTransform::SyncSubtree() const {
    if (!gameObject()) return;
    const Vec2 own = size();
    for (const Transform* child : transform()->children()) {
        if (const RectTransform* rt = Of(child->gameObject())) {
            rt->SyncWithParent(this, own);
            rt->SyncSubtree();
        }
    }
}

// Ancestors go first because a driven root may take a new size in UpdateRoot, and every reference
// below is computed from it.
void RectTransform::SyncAncestry() const {
    if (const RectTransform* p = parentRect()) p->SyncAncestry();
    if (driven_)
        if (Canvas* c = driver_.Get()) c->UpdateRoot();  // the viewport may have changed
    Sync();
}

void RectTransform::ForceUpdate() {
    SyncAncestry();
    SyncSubtree();
}

bool RectTransform::movedFromOutside() const {
    return bound_ && gameObject() && transform()->localPosition().xy() != written_;
}

Vec2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Layout groups set every child each frame: nothing moved, nothing to do.
    if (bound_ && v == anchoredPosition_ && gameObject() && !driven_ &&
        transform()->localPosition().xy() == written_ && transform()->parent() == boundParent_) {
        // Even an unchanged value counts as an explicit position, which a later first binding
        // without a parent must not replace.
        explicitPosition_ = true;
        return;
    }
    // Settles a pending re-parent or outside move first; otherwise the second Sync would adopt it
    // over the new value.
    Sync();
    anchoredPosition_ = v;
    explicitPosition_ = true;
    // The reference has not changed, so without this flag the next Sync would see nothing to do
    // and return.
    placeAsked_ = true;
    Sync();
    LayoutChanged(this);
}

void RectTransform::SetAnchorMin(Vec2 v) {
    SetAnchors(v, anchorMax_);
}
void RectTransform::SetAnchorMax(Vec2 v) {
    SetAnchors(anchorMin_, v);
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    // An outside move must be measured against the old anchors, before the reference shifts.
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
    SyncSubtree();
    LayoutChanged(this);
}

void RectTransform::SetPivot(Vec2 v) {
    if (v == pivot_) return;
    Sync();
    pivot_ = v;
    Sync();
    SyncSubtree();
    LayoutChanged(this);
}

// A rectangle's own anchor reference does not depend on its sizeDelta, so only the descendants
// need placing again.
void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    SyncSubtree();
    LayoutChanged(this);
}

Vec2 RectTransform::offsetMin() const {
    return anchoredPosition() - Mul(sizeDelta_, pivot_);
}

Vec2 RectTransform::offsetMax() const {
    return anchoredPosition() + Mul(sizeDelta_, Vec2{1.0f, 1.0f} - pivot_);
}

// The inverse of offsetMin and offsetMax. With pivot 0.5, offsets of 10 and -10 give a sizeDelta
// of -20 and an anchored position of 10 - 10 = 0.
void RectTransform::SetOffsets(Vec2 min, Vec2 max) {
    const Vec2 sd = max - min;
    SetSizeDelta(sd);
    SetAnchoredPosition(min + Mul(sd, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(RectAxis axis, float value) {
    const int a = static_cast<int>(axis);
    Vec2 parent = ParentSize();
    Vec2 span = anchorMax_ - anchorMin_;
    Vec2 sd = sizeDelta_;
    // For a size of 300 in a parent of 800 with an anchor span of 0.5, sizeDelta becomes 300 - 400
    // = -100.
    Axis(sd, a) = value - Axis(parent, a) * Axis(span, a);
    SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float value) {
    const int a = (edge == RectEdge::Top || edge == RectEdge::Bottom) ? 1 : 0;
    const bool end = edge == RectEdge::Top || edge == RectEdge::Right;
    Vec2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_, ap = anchoredPosition();
    Vec2 pv = pivot_;
    Axis(amin, a) = Axis(amax, a) = end ? 1.0f : 0.0f;
    Axis(sd, a) = value;
    // Measures from the chosen edge to the pivot, negative when going inwards from the top or
    // right. An inset of 20 from the right with size 100 and pivot 0.5 gives -20 - 50 = -70, which
    // leaves the right edge at -20.
    Axis(ap, a) = end ? -inset - value * (1.0f - Axis(pv, a)) : inset + value * Axis(pv, a);
    SetAnchors(amin, amax);
    SetSizeDelta(sd);
    SetAnchoredPosition(ap);
}

void RectTransform::Stretch(Vec2 marginMin, Vec2 marginMax) {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetOffsets(marginMin, -marginMax);
}

void RectTransform::GetLocalCorners(Vec2 (&out)[4]) const {
    const Rect r = rect();
    out[0] = {r.x, r.y};
    out[1] = {r.x, r.y + r.h};
    out[2] = {r.x + r.w, r.y + r.h};
    out[3] = {r.x + r.w, r.y};
}

void RectTransform::GetWorldCorners(Vec2 (&out)[4]) const {
    SyncAncestry();
    GetLocalCorners(out);
    const Affine2 m = transform()->LocalToWorld();
    for (Vec2& p : out)
        p = m.Apply(p);
}

Canvas* RectTransform::canvas() const {
    if (!gameObject()) return nullptr;
    for (const Transform* t = transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>(); c && c->IsLive()) return c;
    return nullptr;
}

Affine2 RectTransform::LocalToScreen() const {
    if (!gameObject()) return {};
    SyncAncestry();
    return Canvas::TransformToScreen(transform());
}

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2* local) const {
    const Affine2 m = LocalToScreen();
    // An object scaled to zero has no inverse mapping, so no screen point can be inside it.
    if (m.Determinant() == 0.0f) return false;
    if (local) *local = m.Inverse().Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    return ScreenToLocal(screen, &local) && rect().Contains(local);
}

void RectTransform::SetDriver(Canvas* canvas) {
    const bool driven = canvas != nullptr;
    if (driven == driven_ && driver_.Get() == canvas) return;
    driven_ = driven;
    driver_ = canvas;
    if (!driven) bound_ = false;  // take the Transform as it is now
    SyncSubtree();
    LayoutChanged(this);
}

RectTransform* CreateUiObject(std::string name, Transform* parent) {
    GameObject* go = CreateGameObject(std::move(name), parent);
    return go ? go->AddComponent<RectTransform>() : nullptr;
}

}  // namespace bw
