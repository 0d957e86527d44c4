/*
 * Sizes and places the orthographic camera once, in Awake, from the background sprite's drawn size
 * times its world scale.
 */
#include "avatar/CameraSetSize.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"

namespace bw {

void CameraSetSize::Awake() {
    GameObject* bg = _background.Get();
    Camera* cam = Camera::main();
    if (!bg || !cam) return;
    auto* sprite = bg->GetComponent<SpriteRenderer>();
    if (!sprite) return;
    const Vec3 scale = bg->transform()->lossyScale();
    const Vec2 size = sprite->DrawSize();
    _wightBackground = std::abs(size.x * scale.x);
    _hightBackground = std::abs(size.y * scale.y);
    // A picture 10 wide at aspect 0.5 gives 10 / (2 * 0.5) = 10, half the view's height.
    cam->orthographicSize = _wightBackground / (2.0f * cam->aspect());
    // The edges line up only for a picture centred on the world origin.
    cam->transform()->SetPosition({0.0f, _hightBackground * 0.5f - cam->orthographicSize, -100.0f});
}

}  // namespace bw
