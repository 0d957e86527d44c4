/*
 * Turns the object 180 degrees about y if it starts at negative x.
 */
#include "avatar/Weight.h"

#include "platform/core/Transform.h"

namespace bw {

void Weight::Start() {
    if (transform()->position().x < 0.0f) {
        Vec3 e = transform()->localEulerAngles();
        e.y = 180.0f;
        transform()->SetLocalEulerAngles(e);
    }
}

}  // namespace bw
