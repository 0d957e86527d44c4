/*
 * Keeps the list of enabled cameras and turns world positions into viewport pixels and back, both
 * ways through the one matrix built by WorldToScreen.
 */
#include "platform/render/Camera.h"

#include <vector>

#include "platform/core/Engine.h"

namespace bw {

void Camera::SetViewportSize(int width, int height) {
    // A zero or negative size keeps the previous one, because aspect() divides by the height.
    if (width > 0 && height > 0) {
        viewportWidth_ = width;
        viewportHeight_ = height;
    }
}

Affine2 Camera::WorldToScreen() const {
    const Vec2 c = transform()->position().xy();
    const float halfW = HalfWidth();
    const float sx = static_cast<float>(viewportWidth_) / (2.0f * halfW);
    const float sy = static_cast<float>(viewportHeight_) / (2.0f * orthographicSize);
    // At 540x960 with orthographicSize 5, halfW is 2.8125 and both scales are 96, so a camera at
    // the origin puts world (0,0) at pixel (270,480) and (1,1) at (366,384).
    return {sx, 0.0f, 0.0f, -sy, (halfW - c.x) * sx, (orthographicSize + c.y) * sy};
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const {
    return WorldToScreen().Apply(world);
}
Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const {
    return WorldToScreen().Inverse().Apply(screen);
}

void Camera::OnEnable() {
    enabled_.push_back(this);
}
void Camera::OnDisable() {
    std::erase(enabled_, this);
}

Camera* Camera::main() {
    // Enabled cameras register themselves, so this is a short list, not a scene scan.
    static const Tag kMainCamera = Tag::Of("MainCamera");
    Camera* first = nullptr;
    for (Camera* cam : enabled_) {
        if (cam->gameObject()->destroyPending()) continue;
        if (cam->gameObject()->CompareTag(kMainCamera)) return cam;
        if (!first) first = cam;
    }
    return first;
}

}  // namespace bw
