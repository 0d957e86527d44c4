// Engine-internal record kept beside one Box2D body: the object it follows, the pose last
// exchanged with that object's transform, and the carry velocity added for one step so a body
// moves with a moved parent. Owned by a Rigidbody2D, or by a collider that has none.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

class b2Body;

namespace bw {

class Collider2D;
class GameObject;
class Rigidbody2D;

struct PhysicsBody {
    b2Body* body = nullptr;
    GameObject* object = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // null: a collider's own body, driven by its transform
    std::vector<Collider2D*> colliders;
    int index = -1;  // position in the world's body list

    // World pose of the object when it was last synced into or written back from the body.
    Vec2 syncedPosition;
    float syncedAngle = 0.0f;  // radians
    // Transform::writeVersion() when the shapes were last worked out from the transform and
    // stood as worked out; 0 when they must be worked out again.
    uint64_t syncedVersion = 0;

    // Added to the body's velocity for one step and taken off afterwards.
    Vec2 carry;
    float carryAngular = 0.0f;
    bool carrying = false;

    Vec2 stepVelocity;  // linear velocity when the last step began, carry included

    bool hasMoveTarget = false;
    Vec2 moveTarget;
    bool hasRotationTarget = false;
    float rotationTarget = 0.0f;  // radians
};

}  // namespace bw
