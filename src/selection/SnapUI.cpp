/*
 * Tracks a panel's horizontal position against the last noted one and logs the sign of the scroll
 * velocity after each page-sized move to the left. Start derives the page size, which LateUpdate
 * needs, and ChangeScrollPos moves the panel and the noted position together.
 */
#include "selection/SnapUI.h"

#include <algorithm>
#include <string>

#include "platform/core/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "selection/IScalable.h"

namespace bw {

namespace {
float PanelX(const RectTransform& panel) {
    return CarouselX(panel) * kCarouselUnit;
}
}  // namespace

void SnapUI::Start() {
    if (const RectTransform* panel = _scrollPanel.Get()) {
        const Rect r = panel->rect();
        // The shorter side counts as the page: a panel of 800 by 600 gives a step of 600.
        _step = std::min(std::abs(r.h), std::abs(r.w));
    }
    _snappingDistance = _step * 0.5f;
    if (const ScrollRect* view = _rectPanel.Get()) _prevPos = CarouselX(*view) * kCarouselUnit;
}

void SnapUI::LateUpdate() {
    const RectTransform* panel = _scrollPanel.Get();
    // With a step of 0 the test below would pass, and log, even in frames without movement.
    if (!panel || _step <= 0.0f) return;
    const float x = PanelX(*panel);
    // From 0 with a step of 600, the next notes come at -600 and -1200. Moves to the right leave
    // _prevPos alone.
    if (_prevPos - x < _step) return;
    _prevPos = x;
    const ScrollRect* view = _rectPanel.Get();
    const float v = view ? view->velocity().x : 0.0f;
    Log::Info(std::to_string(v > 0.0f ? 1 : v < 0.0f ? -1 : 0));
}

void SnapUI::ChangeScrollPos(float currentPos) {
    // The noted position is set to the target too, so LateUpdate does not take this jump for a
    // page turn.
    _prevPos = _destination = -currentPos;
    RectTransform* panel = _scrollPanel.Get();
    if (!panel) return;
    Vec2 position = panel->anchoredPosition();
    // Adds what is missing to the target: at -100 with currentPos 300, the shift is -200.
    position.x += -currentPos - PanelX(*panel);
    panel->SetAnchoredPosition(position);
}

void SnapUI::Draggin(bool value) {
    _draggin = value;
    if (!value) _direction = 0;
}

}  // namespace bw
