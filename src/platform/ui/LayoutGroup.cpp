/*
 * Measures a group's children along its row, then gives each a size and a position, and detects
 * when that has to be done again. Arrange() makes two passes: the first sums the sizes, which
 * fixes the free space, and the second places the children from a running position. Enabled groups
 * and elements register in static lists that CompareSettings() walks, comparing current values
 * with the last seen copies and reporting differences to RectTransform. Both passes and
 * ChildrenChanged() depend on the order of the transform's children.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace bw {

namespace {

float Get(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Returns null for a child that takes no place in the row. Both passes of Arrange() filter through
// this, so the count and total match the children placed. A disabled LayoutElement does not keep
// its child out.
RectTransform* Participant(const Transform* child) {
    const GameObject* go = child->gameObject();
    if (!go->activeSelf() || go->destroyPending()) return nullptr;
    RectTransform* rt = RectTransform::Of(go);
    if (!rt) return nullptr;
    if (const auto* e = go->GetComponent<LayoutElement>(); e && e->enabled() && e->ignoreLayout)
        return nullptr;
    return rt;
}

// Where the block sits in the free space: 0 at the left (axis 0) or top (axis 1), 1 at the end.
float AlignFraction(TextAnchor anchor, int axis) {
    // The anchors are numbered row by row, three to a row: MiddleRight is 5, so 5 % 3 = 2 gives
    // 1.0 across and 5 / 3 = 1 gives 0.5 down.
    const int i = static_cast<int>(anchor);
    return 0.5f * static_cast<float>(axis == 0 ? i % 3 : i / 3);
}

}  // namespace

float LayoutGroup::PreferredSize(const RectTransform& child, int axis) {
    const RectTransform* parent = child.parentRect();
    return Preferred(child, axis, parent ? parent->size() : Vec2{});
}

// Tries an enabled LayoutElement first, then a Text's measure, then the child's own size. Zero
// counts as a set preference; only a negative value falls through. The caller passes the group's
// size in, since Arrange() may have just changed it.
float LayoutGroup::Preferred(const RectTransform& child, int axis, Vec2 groupSize) {
    const GameObject* go = child.gameObject();
    if (const auto* e = go->GetComponent<LayoutElement>(); e && e->enabled()) {
        const float p = axis == 0 ? e->preferredWidth : e->preferredHeight;
        if (p >= 0.0f) return p;
    }
    if (auto* text = go->GetComponent<Text>())
        return axis == 0 ? text->preferredWidth() : text->preferredHeight();
    return Get(child.SizeInParent(groupSize), axis);
}

void LayoutGroup::Arrange() {
    if (!gameObject()) return;
    RectTransform* self = RectTransform::Of(gameObject());
    if (!self) return;
    const int main = vertical_ ? 1 : 0;
    const int cross = 1 - main;
    const bool controlMain = vertical_ ? childControlHeight : childControlWidth;
    const bool controlCross = vertical_ ? childControlWidth : childControlHeight;
    const bool expandMain = vertical_ ? childForceExpandHeight : childForceExpandWidth;
    const bool expandCross = vertical_ ? childForceExpandWidth : childForceExpandHeight;
    const float padMainStart = vertical_ ? padding.top : padding.left;
    const float padMainEnd = vertical_ ? padding.bottom : padding.right;
    const float padCrossStart = vertical_ ? padding.left : padding.top;
    const float padCrossEnd = vertical_ ? padding.right : padding.bottom;
    const auto& children = transform()->children();

    // Child sizes come from the group's size, known here, rather than from each child asking.
    Vec2 size = self->size();
    // Captures size by reference, so the second pass measures against the size the group has after
    // fitting.
    auto mainSize = [&](const RectTransform& rt) {
        return controlMain ? Preferred(rt, main, size) : Get(rt.SizeInParent(size), main);
    };

    int count = 0;
    float total = 0.0f;
    for (const Transform* child : children) {
        if (const RectTransform* rt = Participant(child)) {
            total += mainSize(*rt);
            ++count;
        }
    }
    // Spacing lies between children only, so three children add two gaps.
    if (count > 1) total += spacing * static_cast<float>(count - 1);
    if (fitToContent) {
        self->SetSizeWithCurrentAnchors(vertical_ ? RectAxis::Vertical : RectAxis::Horizontal,
                                        total + padMainStart + padMainEnd);
        // Read again, because the free space below must come from the fitted size.
        size = self->size();
    }

    const float availMain = Get(size, main) - padMainStart - padMainEnd;
    const float availCross = Get(size, cross) - padCrossStart - padCrossEnd;
    const float extra = availMain - total;
    // With 280 available and three children of 60 spaced by 5, total is 190 and extra 90, so each
    // slot grows by 30 to 90. When the children overflow, extra is negative and nothing is shared.
    const float perChild =
        expandMain && count > 0 && extra > 0.0f ? extra / static_cast<float>(count) : 0.0f;
    const float alignMain = AlignFraction(childAlignment, main);
    const float alignCross = AlignFraction(childAlignment, cross);
    // Shared space leaves none to align the block with, so it starts at the padding. Otherwise the
    // block moves as a whole; a centred one that is 40 too long starts 20 before the padding and
    // spills over both ends.
    float pos = padMainStart + (perChild > 0.0f ? 0.0f : extra * alignMain);

    for (const Transform* child : children) {
        RectTransform* rt = Participant(child);
        if (!rt) continue;
        const float preferred = mainSize(*rt);
        const float slot = preferred + perChild;
        const float along = controlMain ? slot : preferred;
        const float across = controlCross ? (expandCross ? availCross : Preferred(*rt, cross, size))
                                          : Get(rt->SizeInParent(size), cross);
        // A child whose size is not controlled keeps it and is aligned within its slot: 60 in a
        // slot of 90, centred, starts 15 in.
        const float at = pos + (slot - along) * alignMain;
        const float side = padCrossStart + (availCross - across) * alignCross;
        // Distances from the group's upper-left corner, x to the right and y downwards.
        const float x = vertical_ ? side : at;
        const float y = vertical_ ? at : side;
        const float w = vertical_ ? across : along;
        const float h = vertical_ ? along : across;
        // Both anchors on one point make the size delta the child's whole size, independent of the
        // group's.
        rt->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rt->SetSizeDelta({w, h});
        const Vec2 pv = rt->pivot();
        // The position is that of the pivot, with y upwards, hence the minus. A 100 by 40 child at
        // x 10, y 20 with a centred pivot goes to (60, -40).
        rt->SetAnchoredPosition({x + pv.x * w, -(y + (1.0f - pv.y) * h)});
        pos += slot + spacing;
    }
}

LayoutGroup::Settings LayoutGroup::Current() const {
    return {padding,
            spacing,
            childAlignment,
            {childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight,
             fitToContent}};
}

bool LayoutGroup::ChildrenChanged() {
    // A layout element that keeps a child out is followed by the elements' own check.
    bool changed = false;
    size_t n = 0;
    for (const Transform* child : transform()->children()) {
        const GameObject* go = child->gameObject();
        if (!go->activeSelf() || go->destroyPending()) continue;
        const RectTransform* rt = RectTransform::Of(go);
        if (!rt) continue;
        // A group puts its children back where it lays them: a tween moving one is undone.
        if (rt->movedFromOutside()) changed = true;
        if (n < seenChildren_.size() && seenChildren_[n] == rt) {
            ++n;
            continue;
        }
        // The first mismatch cuts off the old tail, so the children after it are added afresh.
        // With A, B, C seen and B gone, C meets B at index 1, and the list becomes A, C.
        changed = true;
        seenChildren_.resize(n);
        seenChildren_.push_back(rt);
        ++n;
    }
    // Catches children lost from the end, which the loop cannot notice.
    if (n != seenChildren_.size()) {
        seenChildren_.resize(n);
        changed = true;
    }
    return changed;
}

void LayoutGroup::CompareSettings() {
    // The list must not grow or shrink while this loop runs, so nothing called from it may enable
    // or disable a group.
    for (LayoutGroup* g : live_) {
        const Settings now = g->Current();
        bool changed = false;
        if (!(now == g->seen_)) {
            g->seen_ = now;
            changed = true;
        }
        if (g->ChildrenChanged()) changed = true;
        if (changed) RectTransform::LayoutChanged(g);
    }
    for (LayoutElement* e : LayoutElement::live_) {
        const LayoutElement::Settings now = e->Current();
        if (!(now == e->seen_)) {
            e->seen_ = now;
            RectTransform::LayoutChanged(e);
        }
    }
}

void LayoutGroup::OnEnable() {
    UiBehaviour::OnEnable();
    // Taking the settings as seen keeps values set before enabling from being reported as a
    // change.
    seen_ = Current();
    live_.push_back(this);
}

void LayoutGroup::OnDisable() {
    UiBehaviour::OnDisable();
    std::erase(live_, this);
}

void LayoutElement::OnEnable() {
    UiBehaviour::OnEnable();
    seen_ = Current();
    live_.push_back(this);
}

void LayoutElement::OnDisable() {
    UiBehaviour::OnDisable();
    std::erase(live_, this);
}

void LayoutGroup::Rebuild() {
    if (!gameObject()) return;
    // Nested groups go first, so one that fits its content has its new length before Arrange()
    // measures it here. The recursion follows direct children that are groups themselves and stops
    // at a plain object in between.
    for (const Transform* child : transform()->children())
        if (auto* group = child->gameObject()->GetComponent<LayoutGroup>()) group->Rebuild();
    Arrange();
    if (RectTransform* self = RectTransform::Of(gameObject())) self->ForceUpdate();
}

}  // namespace bw
