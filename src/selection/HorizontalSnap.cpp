/*
 * Each LateUpdate first picks the page the panel belongs to, then moves the panel towards it.
 * Check shifts the destination by a step once the panel is far enough from the current page;
 * Rolling records the direction during a drag and glides to the destination after it. Both depend
 * on the step measured in Start.
 */
#include "selection/HorizontalSnap.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "selection/IScalable.h"

namespace bw {

float HorizontalSnap::PanelX() const {
    const RectTransform* panel = _scrollPanel.Get();
    return panel ? CarouselX(*panel) * kCarouselUnit : 0.0f;
}

void HorizontalSnap::SetPanelX(float x) {
    RectTransform* panel = _scrollPanel.Get();
    if (!panel) return;
    Vec2 position = panel->anchoredPosition();
    // Shifts by the difference, since the anchored position need not count from the screen's
    // centre as PanelX does.
    position.x += x - PanelX();
    panel->SetAnchoredPosition(position);
}

void HorizontalSnap::Initialization() {
    if (const RectTransform* panel = _scrollPanel.Get()) _step = std::abs(panel->rect().h);
    _snappingDistance = _step * 0.5f;
}

void HorizontalSnap::Start() {
    Initialization();
}

void HorizontalSnap::ChangeScrollPosX(float posX) {
    _prevPosX = _destinationX = -posX;
    SetPanelX(-posX);
}

void HorizontalSnap::ChangeScrollPosX(float posX, bool even) {
    // Zero keeps the previous direction. With a step of 400, a posX of 800 and even false, the
    // direction is -1 and the panel lands at -1000.
    if (posX != 0.0f) _direction = posX > 0.0f ? -1 : 1;
    if (!even) posX -= _snappingDistance * static_cast<float>(_direction);
    ChangeScrollPosX(posX);
}

void HorizontalSnap::LateUpdate() {
    Check();
    Rolling();
}

void HorizontalSnap::Check() {
    // With a step of 400 the page turns once the panel is 200 units away.
    if (_direction == 0 || std::abs(PanelX() - _prevPosX) < _step - _snappingDistance) return;
    _prevPosX += _step * static_cast<float>(_direction);
    _destinationX = _prevPosX;
}

void HorizontalSnap::Rolling() {
    const ScrollRect* view = _rectPanel.Get();
    const float velocity = view ? view->velocity().x : 0.0f;
    if (_draggin) {
        _direction = velocity > 0.0f ? 1 : -1;
        return;
    }
    if (std::abs(velocity) > _sensitivity) return;
    const float x = PanelX();
    const float reach = _snapSpeed * Time::deltaTime();
    // The clamp limits the move to this frame's reach and stops it exactly at the destination
    // instead of overshooting.
    SetPanelX(x + std::clamp(_destinationX - x, -reach, reach));
}

}  // namespace bw
