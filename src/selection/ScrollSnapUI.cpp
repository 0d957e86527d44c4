/*
 * Listens to the scroll view's drag events and, in frames with no drag and little speed, shifts
 * the content so that items near the centre close in on it. Start measures the catch distance and
 * subscribes, Update does the pulling, and OnDestroy gives the two subscriptions back.
 */
#include "selection/ScrollSnapUI.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "selection/IScalable.h"

namespace bw {

void ScrollSnapUI::Awake() {
    _components.reserve(16);
}

void ScrollSnapUI::Start() {
    if (ScrollRect* view = _scrollView.Get()) {
        Ref<ScrollSnapUI> self(this);
        beginToken_ = view->onBeginDrag.Subscribe([self] {
            if (ScrollSnapUI* s = self.Get()) s->Drag(true);
        });
        endToken_ = view->onEndDrag.Subscribe([self] {
            if (ScrollSnapUI* s = self.Get()) s->Drag(false);
        });
    }
    if (RectTransform* rect = RectTransform::Of(gameObject())) {
        Vec2 corners[4];
        rect->GetWorldCorners(corners);
        // Half the rectangle's width, in the carousel's units.
        const float width = std::abs(corners[2].x - corners[0].x);
        // World corners include the scale of all parents, so it is divided out: 300 world units at
        // scale 2 are 150 local, and half of that, 75, is converted to carousel units. A zero
        // scale gives distance 0 instead of a division by zero.
        const float scale = std::abs(transform()->lossyScale().x);
        const float local = scale > 0.0f ? width / scale : 0.0f;
        _snapDistance = local * 0.5f / kCarouselUnit;
    }
}

void ScrollSnapUI::Update() {
    ScrollRect* view = _scrollView.Get();
    RectTransform* content = _content.Get();
    if (!view || !content) return;
    if (std::abs(view->velocity().x) >= _maxVelocity || _isDrag) return;
    _components.clear();
    content->gameObject()->GetComponentsInChildren<IScalable>(_components, false);
    // A share above 1 would carry the row past the centre, and one below 0 would push it away.
    const float force = std::clamp(_snapForce, 0.0f, 1.0f);
    for (IScalable* item : _components) {
        const auto* component = dynamic_cast<const Component*>(item);
        if (!component) continue;
        const float x = CarouselX(*component);
        if (std::abs(x) > _snapDistance) continue;
        // Read again for each item, so the shifts add up when several items are within reach.
        Vec2 position = content->anchoredPosition();
        // With a force of 0.2, an item 0.5 units right of the centre moves the row 0.1 units left.
        // The step shrinks with the distance, so the row eases in.
        position.x -= force * x * kCarouselUnit;
        content->SetAnchoredPosition(position);
        view->StopMovement();
    }
}

void ScrollSnapUI::OnDestroy() {
    if (ScrollRect* view = _scrollView.Get()) {
        view->onBeginDrag.Unsubscribe(beginToken_);
        view->onEndDrag.Unsubscribe(endToken_);
    }
}

}  // namespace bw
