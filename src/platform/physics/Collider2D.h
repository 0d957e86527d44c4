// Base of the 2D colliders: a shape on the object's physics layer that joins the simulation
// while the component is enabled and its object active. It rides on the Rigidbody2D of its own
// object; without one it gets a body of its own that follows the transform (kinematic, driven
// by the velocity of the transform's motion, so bodies resting on it are carried along).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsBody.h"
#include "platform/physics/PhysicsLayers.h"

class b2Fixture;

namespace bw {

class Rigidbody2D;

// Box2D mixes friction as the geometric mean and bounciness as the larger of the two.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
};

// An axis-aligned box in world space.
struct Bounds2D {
    Vec2 center;
    Vec2 extents;  // half the size
    Vec2 min() const { return center - extents; }
    Vec2 max() const { return center + extents; }
    Vec2 size() const { return extents * 2.0f; }
    bool Contains(Vec2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x &&
               p.y >= center.y - extents.y && p.y <= center.y + extents.y;
    }
};

class Collider2D : public Component {
  public:
    Collider2D();
    ~Collider2D() override;

    bool isTrigger() const { return isTrigger_; }
    void SetTrigger(bool trigger);

    // Centre of the shape in the object's local units (scaled with the object).
    Vec2 offset() const { return offset_; }
    void SetOffset(Vec2 offset);

    const PhysicsMaterial2D& sharedMaterial() const { return material_; }
    void SetSharedMaterial(const PhysicsMaterial2D& material);
    float friction() const { return material_.friction; }
    float bounciness() const { return material_.bounciness; }

    // The Rigidbody2D this collider rides on, or null when it has its own driven body.
    Rigidbody2D* attachedRigidbody() const;
    // True while the shape is in the simulation (enabled component on an active object).
    bool inWorld() const { return fixture_ != nullptr; }

    // World bounds computed from the transform now (not from the last step).
    Bounds2D bounds() const;
    bool OverlapPoint(Vec2 worldPoint) const;

    // From the last physics step. Touching counts solid contacts and trigger overlaps.
    bool IsTouching(const Collider2D& other) const;
    bool IsTouchingLayers(uint32_t layerMask = PhysicsLayers::kAllLayers) const;
    // Replaces `out` with the colliders touching this one; returns the count.
    int GetContacts(std::vector<Collider2D*>& out, bool includeTriggers = false) const;

  protected:
    // Size of the shape's box in local units, before the object's scale.
    virtual Vec2 ShapeSize() const = 0;
    // Derived classes call this when the shape's size changed.
    void ShapeChanged();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;

    b2Fixture* fixture_ = nullptr;
    PhysicsBody* body_ = nullptr;  // the body the fixture is on (own or the rigidbody's)
    PhysicsBody ownBody_;
    uint32_t serial_;
    int layer_ = 0;  // layer the fixture was filtered with
    bool isTrigger_ = false;
    Vec2 offset_;
    PhysicsMaterial2D material_;
    // Nominal box in body space as last built (the Box2D core is smaller by the skin).
    Vec2 shapeCenter_;
    Vec2 shapeHalf_;
    // The half size as the sync last worked it out and the world scale it came from: it follows
    // only those and the size, whose changes come through ShapeChanged, which forgets it.
    Vec2 syncedScale_;
    Vec2 syncedHalf_;
    bool syncedHalfValid_ = false;
};

}  // namespace bw
