/*
 * Runs an endless coroutine that, at the end of each frame, notes which button's height range the
 * content's local height falls in and, unless a drag is on, moves the content part of the way to
 * that button. Awake must have gathered the buttons first, as the coroutine works on that list.
 */
#include "selection/ScrollSnapping.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace bw {

void ScrollSnapping::Awake() {
    _contentRect = RectTransform::Of(gameObject());
    std::vector<Button*> buttons;
    gameObject()->GetComponentsInChildren<Button>(buttons, false);
    // Gathered once; _elementId is an index into this list, so its order must stay fixed.
    for (Button* b : buttons)
        if (RectTransform* rect = RectTransform::Of(b->gameObject()))
            _elementsOfContent.emplace_back(rect);
}

void ScrollSnapping::OnEnable() {
    StartCoroutine(Settle());
}

void ScrollSnapping::Scrolling() {
    Log::Info("Scroll");
}

Routine ScrollSnapping::Settle() {
    for (;;) {
        // The wait comes first so that every continue below still gives up the frame; otherwise a
        // missing content would spin here forever.
        co_await WaitForEndOfFrame{};
        RectTransform* content = _contentRect.Get();
        if (!content) continue;
        const Vec3 local = content->transform()->localPosition();
        for (size_t i = 0; i < _elementsOfContent.size(); ++i) {
            const RectTransform* button = _elementsOfContent[i].Get();
            if (!button) continue;
            const float y = button->transform()->localPosition().y;
            // Content at 45 matches a button at 60 that is 40 high, as 15 is within 20. With no
            // match the earlier index stays. The scan also runs during a drag, so the target is
            // current on release.
            if (std::abs(local.y - y) <= button->rect().h * 0.5f &&
                static_cast<int>(i) != _elementId)
                _elementId = static_cast<int>(i);
        }
        if (_isScrolling || _elementsOfContent.empty()) continue;
        const RectTransform* target = _elementsOfContent[static_cast<size_t>(_elementId)].Get();
        if (!target) continue;
        const float want = target->transform()->localPosition().y;
        // From 45 towards 60 at speed 0.2 this gives 48; x is kept.
        _desiredVector = {local.x, local.y + (want - local.y) * _snapSpeed};
        // Only the difference is added, since local and anchored positions can have different
        // origins.
        content->SetAnchoredPosition(content->anchoredPosition() +
                                     (_desiredVector - Vec2{local.x, local.y}));
    }
}

}  // namespace bw
