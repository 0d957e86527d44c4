// Rows and columns: a layout group places the active children of its object (those with a
// RectTransform and no LayoutElement that opts out) one after another with spacing and padding,
// and aligns the block inside its rectangle. Children are anchored to the group's upper-left
// corner and keep their own pivots, so a child scaled by an animation grows around its pivot.
//
// The group arranges its children on every canvas walk (so a changed spacing or a new child
// shows in the next frame); Rebuild arranges at once, nested groups first, for code that reads
// positions right after building a row.
#pragma once

#include "platform/core/Math.h"
#include "platform/ui/UiBehaviour.h"

namespace bw {

class RectTransform;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Per-child layout settings: a preferred size (negative: none) or leaving the layout.
class LayoutElement : public UiBehaviour {
  public:
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    bool ignoreLayout = false;
};

class LayoutGroup : public UiBehaviour {
  public:
    RectOffset padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Set the child's size on that axis: along the row to its preferred size (LayoutElement,
    // a Text's measured size, else its current size), across the row to the preferred size
    // or, with force-expand, the full padded height (width of a column).
    bool childControlWidth = false;
    bool childControlHeight = false;
    // Share the free space along the row between the children's slots; across the row, fill.
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    // Resize the group's own rectangle along the row to hold its children (for scroll content).
    bool fitToContent = false;

    bool vertical() const { return vertical_; }
    void Arrange();
    void Rebuild();

    UiRole role() const override { return UiRole::LayoutGroup; }

    // The size a child asks for on one axis (0 = x, 1 = y).
    static float PreferredSize(const RectTransform& child, int axis);

  protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

  private:
    static float Preferred(const RectTransform& child, int axis, Vec2 groupSize);
    bool vertical_;
};

class HorizontalLayoutGroup : public LayoutGroup {
  public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup : public LayoutGroup {
  public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace bw
