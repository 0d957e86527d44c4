// Rows and columns: a layout group places the active children of its object (those with a
// RectTransform and no LayoutElement that opts out) one after another with spacing and padding,
// and aligns the block inside its rectangle. Children are anchored to the group's upper-left
// corner and keep their own pivots, so a child scaled by an animation grows around its pivot.
//
// The group arranges its children on every canvas walk (so a changed spacing or a new child
// shows at the end of the frame: a changed field or child makes the layout pass run); Rebuild
// arranges at once, nested groups first, for code that reads positions right after building a row.
#pragma once

#include <algorithm>
#include <iterator>
#include <vector>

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

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class LayoutGroup;
    struct Settings {
        float preferredWidth = -1.0f;
        float preferredHeight = -1.0f;
        bool ignoreLayout = false;
        bool operator==(const Settings&) const = default;
    };
    Settings Current() const { return {preferredWidth, preferredHeight, ignoreLayout}; }
    Settings seen_;
    static inline std::vector<LayoutElement*> live_;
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

    // Settings are plain fields, so a change is found by comparing: marks the layout changed
    // (RectTransform::LayoutChanged) when a live group's or element's settings differ from
    // those last seen, or a child a group places was moved from outside since.
    static void NoticeChanges() {
        if (!live_.empty() || !LayoutElement::live_.empty()) CompareSettings();
    }

  protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}
    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Settings {
        RectOffset padding;
        float spacing = 0.0f;
        TextAnchor childAlignment = TextAnchor::UpperLeft;
        bool flags[5] = {};
        bool operator==(const Settings& o) const {
            return padding.left == o.padding.left && padding.right == o.padding.right &&
                   padding.top == o.padding.top && padding.bottom == o.padding.bottom &&
                   spacing == o.spacing && childAlignment == o.childAlignment &&
                   std::equal(std::begin(flags), std::end(flags), std::begin(o.flags));
        }
    };
    Settings Current() const;
    // Compares the children the group may place (active, not being destroyed, with a
    // rectangle) with those last seen, and notes one moved from outside; true on a change.
    bool ChildrenChanged();
    static void CompareSettings();

    static float Preferred(const RectTransform& child, int axis, Vec2 groupSize);
    bool vertical_;
    Settings seen_;
    std::vector<const RectTransform*> seenChildren_;
    static inline std::vector<LayoutGroup*> live_;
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
