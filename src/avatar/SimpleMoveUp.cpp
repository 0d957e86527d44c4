/*
 * Shifts the object by speed times frame time, so frame rate doesn't change its pace.
 */
#include "avatar/SimpleMoveUp.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace bw {

void SimpleMoveUp::Update() {
    const Vec2 up = transform()->up() * (static_cast<float>(_speed) * Time::deltaTime());
    transform()->Translate({up.x, up.y, 0.0f});
}

}  // namespace bw
