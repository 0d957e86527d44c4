/*
 * Moves the object vertically, once, so that its box collider's edge meets the camera view's edge.
 */
#include "avatar/PutInPlace.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"

namespace bw {

void PutInPlace::Start() {
    auto* collider = gameObject()->GetComponent<BoxCollider2D>();
    Camera* cam = Camera::main();
    if (!collider || !cam) {
        Destroy(this);
        return;
    }
    const float sy = transform()->localScale().y;
    const float h = collider->size().y * sy;
    const float c = collider->offset().y * sy;
    // The view's size must be settled by now; CameraSetSize sets it in Awake, this reads it in
    // Start.
    const float s = cam->orthographicSize;
    const float cy = cam->transform()->position().y;
    Vec3 p = transform()->position();
    // Bottom with h = 2, c = 0.5, s = 5 and cy = 0 gives 1 - 5 - 0.5 = -4.5, so the collider spans
    // -5 to -3.
    p.y = _typePut == ETypePut::Bottom ? h * 0.5f + (cy - s) - c : s + cy - h * 0.5f - c;
    transform()->SetPosition(p);
    if (_isRemoveCollider) Destroy(collider);
    Destroy(this);
}

}  // namespace bw
