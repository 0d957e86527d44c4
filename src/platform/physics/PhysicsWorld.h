// Engine-internal: owns the Box2D world, keeps bodies in step with their transforms, tracks
// contacts and trigger overlaps between steps and calls the hooks. Only platform/physics sources
// include this header (it includes Box2D); game code uses Physics2D and the components.
#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace bw {

// Calls the protected contact hooks of components (a friend of Component). A component gets
// its Start before its first contact hook, as it would before its first Update.
class PhysicsDispatch {
  public:
    enum class Phase { Enter, Stay, Exit };
    static void Collision(Component& c, Phase phase, const Collision2D& collision);
    static void Trigger(Component& c, Phase phase, Collider2D& other);
    // Whether the call would do nothing: `c` has started and its type lacks `hook`.
    static bool Skips(const Component& c, uint8_t hook) {
        return c.started_ && (c.contactHooks_ & hook) == 0;
    }

  private:
    static bool Ready(Component& c);
};

class PhysicsWorld {
  public:
    static PhysicsWorld& Get();

    b2World* world() { return world_.get(); }
    // Which fixtures meet (layers; triggers apart), for a copy of this world to step alike.
    b2ContactFilter* contactFilter() { return &filter_; }
    // A fresh world and default settings, unless bodies are still in use.
    void ResetIfUnused();
    void Step(float dt);

    // Settings (Physics2D forwards here).
    bool hitTriggers = true;
    bool startInColliders = true;
    float teleportDistance = 1.0f;
    int velocityIterations = 8;
    int positionIterations = 3;

    // Membership, called by the components.
    void JoinCollider(Collider2D& c);
    void LeaveCollider(Collider2D& c);
    // From a destructor: leaves without calling any hook.
    void ForgetCollider(Collider2D& c);
    void ColliderShapeChanged(Collider2D& c);
    void ColliderTriggerChanged(Collider2D& c);
    void ColliderMaterialChanged(Collider2D& c);
    void CreateBody(Rigidbody2D& rb);
    void DestroyBody(Rigidbody2D& rb);
    void BodyTypeChanged(Rigidbody2D& rb);
    void OnCollisionMatrixChanged();

    // Queries against the last step.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask);
    RaycastHit2D BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance,
                         uint32_t mask);
    int OverlapBox(Vec2 center, Vec2 size, float angle, uint32_t mask,
                   std::vector<Collider2D*>* all, Collider2D** first);
    Collider2D* OverlapPoint(Vec2 point, uint32_t mask);
    // Colliders touching `collider` (or any collider of `body`), replacing `out`.
    int ContactsOf(const Collider2D* collider, const PhysicsBody* body,
                   std::vector<Collider2D*>& out, bool includeTriggers) const;
    bool Touching(const Collider2D* collider, const PhysicsBody* body,
                  const Collider2D& other) const;

    static Collider2D* ColliderOf(b2Fixture* f) {
        return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    }
    static int LayerOf(const Collider2D* c) { return c->layer_; }
    // The collision surface in body space as last built.
    static Bounds2D NominalBoxOf(const Collider2D& c) { return {c.shapeCenter_, c.shapeHalf_}; }
    bool Accepts(const Collider2D* c, uint32_t mask) const;

    // A query box of `size` turned by `angle` degrees around `center`: its pose, and the bounds
    // of its rounded core as b2PolygonShape::ComputeAABB gives them. Unturned (0 or -0) takes the
    // values sinf and cosf give there and the bounds straight from the half sizes.
    struct QueryPose {
        b2Transform xf;
        b2AABB area;
    };
    static QueryPose PoseOfQuery(Vec2 center, Vec2 size, float angle);

  private:
    struct Pair {
        uint64_t key = 0;
        Collider2D* a = nullptr;  // the lower serial
        Collider2D* b = nullptr;
        ObjectId idA, idB;
        bool trigger = false;
        Vec2 normal;  // from a to b
        Vec2 points[2];
        float separations[2] = {0.0f, 0.0f};
        int pointCount = 0;
        Vec2 velocityA, velocityB;
    };
    struct Event {
        Pair pair;
        PhysicsDispatch::Phase phase;
    };
    class Filter : public b2ContactFilter {
      public:
        bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    };
    friend class TriggerQuery;

    PhysicsWorld();
    void NewWorld();

    void AddBody(PhysicsBody& pb);
    void RemoveBody(PhysicsBody& pb);
    void SyncIn(PhysicsBody& pb, float dt, float jump2);  // a body of a Rigidbody2D
    void SyncDriven(PhysicsBody& pb, float dt, float jump2);
    void SyncShapes(PhysicsBody& pb, const Transform::World& world, bool same, float angle);
    void WriteBack(PhysicsBody& pb);
    void Teleport(PhysicsBody& pb, Vec2 position, float angle);
    void AttachFixture(Collider2D& c);
    void DetachFixture(Collider2D& c);
    void UpdateShape(Collider2D& c, Vec2 center, Vec2 half);
    static Vec2 HalfOf(Vec2 size, Vec3 scale);
    static Vec2 CenterOf(const Collider2D& c, const Affine2& world, float angle);
    static void ComputeShape(const Collider2D& c, const Affine2& world, float angle, Vec3 scale,
                             Vec2& center, Vec2& half);
    void DropPairs(const Collider2D& c);

    void CollectPairs();
    void AddTriggerPair(Collider2D* trigger, Collider2D* other);
    void Dispatch();
    void FlushExits();
    void Deliver(const Event& e);
    void DeliverSide(Collider2D& self, Collider2D& other, const Pair& p, bool selfIsA,
                     PhysicsDispatch::Phase phase);

    std::unique_ptr<b2World> world_;
    Filter filter_;
    std::vector<PhysicsBody*> bodies_;
    std::vector<Collider2D*> triggers_;
    std::vector<Pair> pairs_;    // touching at the end of the last step, sorted by key
    std::vector<Pair> scratch_;  // being collected
    std::vector<Event> events_;
    std::vector<Event> exits_;  // from colliders that left between steps or during hooks
    std::vector<b2Fixture*> candidates_;
    bool dispatching_ = false;
};

}  // namespace bw
