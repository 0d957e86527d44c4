// The rectangle of a UI object, kept next to its Transform. Anchors are fractions of the parent
// rectangle, the pivot is the fraction of this rectangle that the Transform's origin sits on,
// sizeDelta is what the rectangle adds to the anchor span, and anchoredPosition is the pivot's
// offset from the anchor point. Units are the canvas's: reference pixels on a screen canvas,
// world units on a world canvas. The y axis points up, as in the rest of the scene.
//
// The rectangle itself is always computed from the current parent size, so it is never stale.
// The Transform's local position is written from the anchored position (so children compose
// through the ordinary Transform chain) whenever a property changes and on every canvas walk;
// a local position moved from outside (a tween, an animation) is taken as a new anchored
// position, so both ways of moving an object agree.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/ui/UiBehaviour.h"

namespace bw {

class Canvas;
class GameObject;
class Transform;

enum class RectAxis { Horizontal = 0, Vertical = 1 };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform : public UiBehaviour {
  public:
    RectTransform() = default;

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    // The rectangle moves around the new pivot; the anchored position stays.
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);

    // Edges of the rectangle relative to the anchor corners (lower-left and upper-right).
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsets(Vec2 min, Vec2 max);

    // Size along one axis, keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors to one parent edge at `inset` from it, with the given size along that axis.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);
    // Fills the parent, leaving the given margins (left/bottom in min, right/top in max).
    void Stretch(Vec2 marginMin = {}, Vec2 marginMax = {});

    // Current size and the rectangle in local space (x, y = lower-left corner relative to the
    // pivot).
    Vec2 size() const;
    Rect rect() const;
    // The size and rectangle this would have in a parent of the given size (walks pass sizes
    // down instead of asking each parent again).
    Vec2 SizeInParent(Vec2 parentSize) const;
    Rect RectForSize(Vec2 size) const {
        return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    }
    // Lower-left, upper-left, upper-right, lower-right.
    void GetLocalCorners(Vec2 (&out)[4]) const;
    void GetWorldCorners(Vec2 (&out)[4]) const;

    // The RectTransform of the parent object, if it has one.
    RectTransform* parentRect() const;
    // The nearest live canvas on this object or above it.
    Canvas* canvas() const;
    // Maps local coordinates to viewport pixels through the canvas (or the main camera when
    // there is no canvas above).
    Affine2 LocalToScreen() const;
    bool ScreenToLocal(Vec2 screen, Vec2* local) const;
    bool ContainsScreenPoint(Vec2 screen) const;

    // Writes the local positions of this object and every descendant now (canvas walks do it
    // every frame; call this to read world positions right after changing sizes).
    void ForceUpdate();

    UiRole role() const override { return UiRole::RectTransform; }

    static RectTransform* Of(const GameObject* object);

    // Changes whenever something a canvas's layout pass reads may have changed without the
    // object, hierarchy or live versions seeing it: a rectangle's own values, whether a canvas
    // drives it, a label's measured size, a layout group's or layout element's settings, a
    // laid-out child moved from outside. When none of them changed, a pass would move nothing.
    // `at` is where it changed: only the canvases on it and above lay out again.
    static uint64_t layoutVersion() { return layoutVersion_; }
    static void LayoutChanged(const Component* at) {
        ++layoutVersion_;
        if (at->gameObject()) UiChangedAt(at->transform());
    }
    // The Transform was moved from outside (a tween, an animation) since the rectangle last
    // placed it; the next placement adopts the move.
    bool movedFromOutside() const;

  private:
    friend class Canvas;
    friend struct UiWalk;

    Vec2 AnchorReference(Vec2 parentSize, Vec2 parentPivot) const;
    Vec2 ParentSize() const;
    void Sync() const;  // brings the Transform's local position in line
    void SyncWithParent(const RectTransform* parent) const;
    void SyncWithParent(const RectTransform* parent, Vec2 parentSize) const;
    void SyncSubtree() const;
    void SyncAncestry() const;       // ancestors first, then this
    void SetDriver(Canvas* canvas);  // null: not driven

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100.0f, 100.0f};
    // Kept in step with the Transform by Sync; mutable because reading adopts outside moves.
    mutable Vec2 anchoredPosition_;
    mutable Vec2 written_;             // the local xy Sync last wrote
    mutable Vec2 writtenRef_;          // the anchor reference it was written from
    mutable bool placeAsked_ = false;  // a new anchored position waits to be written
    mutable const Transform* boundParent_ = nullptr;
    mutable bool bound_ = false;
    // The parent's RectTransform, looked up again when the parent changes or it went away.
    mutable Ref<RectTransform> parentRect_;
    mutable const Transform* parentRectOf_ = nullptr;
    bool explicitPosition_ = false;  // SetAnchoredPosition was called
    // A screen canvas sizes and places its own root; the size is read from it live.
    bool driven_ = false;
    Ref<Canvas> driver_;
    static inline uint64_t layoutVersion_ = 0;
};

// Creates an active object with a RectTransform under `parent` and returns the RectTransform.
RectTransform* CreateUiObject(std::string name, Transform* parent);

}  // namespace bw
