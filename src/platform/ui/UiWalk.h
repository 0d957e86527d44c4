// The walk of one canvas pass, shared by drawing, hit testing and layout so that all three see
// the same tree: objects in hierarchy order, each object's graphics before its children, canvas
// groups folded into the state, masks narrowing the clip for descendants, layout groups
// arranging their children before those are reached. Engine-internal; game code never calls it.
//
// A visitor provides:
//   void OnGraphic(Graphic&, const UiNodeState&, bool visible);
//   void EnterClip(const UiNodeState& inner);     // clip narrowed for the descendants
//   void LeaveClip(const UiNodeState& restored);  // back to the clip of the mask's own object
#pragma once

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"

namespace bw {

struct UiWalk {
    static constexpr int kMaxGraphicsPerObject = 4;

    // Screen-space bounding box of a local rectangle.
    static Rect ScreenBox(const Affine2& toScreen, const Rect& r) {
        const Vec2 c[4] = {toScreen.Apply({r.x, r.y}), toScreen.Apply({r.x + r.w, r.y}),
                           toScreen.Apply({r.x, r.y + r.h}),
                           toScreen.Apply({r.x + r.w, r.y + r.h})};
        return BoxAround(c);
    }

    // The upright box around four corners, however they are turned.
    static Rect BoxAround(const Vec2 (&c)[4]) {
        float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
        for (const Vec2& p : c) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }

    static Rect Intersect(const Rect& a, const Rect& b) {
        const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
        const float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }

    static void ApplyGroup(const CanvasGroup& g, UiNodeState& s) {
        if (g.ignoreParentGroups) {
            s.alpha = g.alpha;
            s.interactable = g.interactable;
            s.blocksRaycasts = g.blocksRaycasts;
        } else {
            s.alpha *= g.alpha;
            s.interactable = s.interactable && g.interactable;
            s.blocksRaycasts = s.blocksRaycasts && g.blocksRaycasts;
        }
    }

    // `parentRect` is the RectTransform of t's parent object (null when it has none) and
    // `parentSize` its size.
    template <class Visitor>
    static void Node(Transform* t, const UiNodeState& parent, const RectTransform* parentRect,
                     Vec2 parentSize, Visitor& visitor, bool passRoot) {
        // A layout-only walk needs no matrices, and lays out what a mask hides as well.
        constexpr bool layoutOnly = requires {
            Visitor::kLayoutOnly;
        };
        GameObject* go = t->gameObject();
        if (!go->activeSelf() || go->destroyPending()) return;
        RectTransform* rt = nullptr;
        CanvasGroup* group = nullptr;
        RectMask* mask = nullptr;
        LayoutGroup* layout = nullptr;
        Graphic* graphics[kMaxGraphicsPerObject];
        int graphicCount = 0;
        for (const auto& owned : go->components()) {
            Component* c = owned.get();
            if (c->family() == Component::Family::Ui) {
                auto* u = static_cast<UiBehaviour*>(c);
                switch (u->role()) {
                    case UiRole::RectTransform:
                        if (!rt) rt = static_cast<RectTransform*>(u);
                        break;
                    case UiRole::Graphic:
                        if (u->IsLive() && graphicCount < kMaxGraphicsPerObject)
                            graphics[graphicCount++] = static_cast<Graphic*>(u);
                        break;
                    case UiRole::CanvasGroup:
                        if (u->IsLive() && !group) group = static_cast<CanvasGroup*>(u);
                        break;
                    case UiRole::Mask:
                        if (u->IsLive() && !mask) mask = static_cast<RectMask*>(u);
                        break;
                    case UiRole::LayoutGroup:
                        if (u->IsLive() && !layout) layout = static_cast<LayoutGroup*>(u);
                        break;
                    case UiRole::Other:
                        break;
                }
            } else if (!passRoot) {
                // A nested canvas with its own sorting draws (and is hit) in its own pass.
                if (c->family() == Component::Family::Canvas) {
                    const auto* cv = static_cast<const Canvas*>(c);
                    if (cv->IsLive() && cv->overrideSorting) return;
                }
            }
        }

        UiNodeState s = parent;
        Vec2 size;
        s.rect = {};
        if (rt) {
            rt->SyncWithParent(parentRect, parentSize);
            size = rt->SizeInParent(parentRect ? parentSize : Vec2{});
            s.rect = rt->RectForSize(size);
        }
        if (!passRoot && !layoutOnly) s.toScreen = parent.toScreen * t->LocalMatrix();
        if (group) ApplyGroup(*group, s);
        if (layout) {
            layout->Arrange();
            if (rt) {  // a group fitted to its content may have resized itself
                size = rt->SizeInParent(parentRect ? parentSize : Vec2{});
                s.rect = rt->RectForSize(size);
            }
        }
        const bool showGraphics = !mask || mask->showsGraphic();
        for (int i = 0; i < graphicCount; ++i)
            visitor.OnGraphic(*graphics[i], s, showGraphics);

        const bool clips = mask && rt && !layoutOnly;
        UiNodeState inner = s;
        if (clips) {
            const Rect box = ScreenBox(s.toScreen, s.rect);
            inner.clip = s.clipped ? Intersect(s.clip, box) : box;
            inner.clipped = true;
            if (inner.clip.w <= 0.0f || inner.clip.h <= 0.0f) return;  // nothing shows or hits
            visitor.EnterClip(inner);
        }
        // Index loop over a list that drawing never changes; layout only moves children.
        const auto& children = t->children();
        for (size_t i = 0; i < children.size(); ++i)
            Node(children[i], inner, rt, size, visitor, false);
        if (clips) visitor.LeaveClip(s);
    }
};

// Keeps layout and positions current; draws nothing.
struct UiPrepareVisitor {
    static constexpr bool kLayoutOnly = true;
    void OnGraphic(Graphic&, const UiNodeState&, bool) {}
    void EnterClip(const UiNodeState&) {}
    void LeaveClip(const UiNodeState&) {}
};

}  // namespace bw
