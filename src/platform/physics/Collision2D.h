// What a contact hook receives: the other collider and body, the contact points with their
// normals, and the relative velocity. Built on the stack after a physics step and valid only
// during the hook that receives it.
#pragma once

#include <span>

#include "platform/core/Math.h"

namespace bw {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vec2 point;                           // world position, on the touching surfaces
    Vec2 normal;                          // unit, from the other collider towards this one
    float separation = 0.0f;              // negative when the shapes overlap
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // this object's collider
};

struct Collision2D {
    Collider2D* collider = nullptr;         // the other collider
    Collider2D* otherCollider = nullptr;    // this object's collider in the contact
    Rigidbody2D* rigidbody = nullptr;       // the other collider's body; null without one
    Rigidbody2D* otherRigidbody = nullptr;  // this object's body; null without one
    // Velocity of the other side minus this side's, as both were when the step began (the
    // impact speed, before the solver removed it).
    Vec2 relativeVelocity;
    int contactCount = 0;  // 0 in exit hooks
    ContactPoint2D points[2];

    GameObject* gameObject() const;  // the other collider's object
    Transform* transform() const;
    const ContactPoint2D& GetContact(int index) const { return points[index]; }
    std::span<const ContactPoint2D> contacts() const {
        return {points, static_cast<size_t>(contactCount)};
    }
};

}  // namespace bw
