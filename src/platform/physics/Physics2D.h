// The 2D physics world as game code sees it: gravity, the step settings, and queries against
// the state of the last step (Raycast, BoxCast, OverlapBox). InstallPhysics registers the step
// with the engine; each step syncs moved transforms into bodies, steps Box2D, writes bodies back
// and then calls the contact and trigger hooks of both objects (enter, stay every step, exit).
//
// Contact rules: two solid colliders touch once their surfaces come within 0.015 (one and a half
// times Box2D's polygon skin), so a body squeezed to fit a gap keeps touching its walls. Trigger
// overlaps are found for any two colliders the matrix lets meet, whatever their bodies (a
// body-less item passing a body-less zone included), except two on the same object. A collider
// that leaves the world (disabled, deactivated, destroyed) ends its contacts at once, with exit
// hooks to the sides still active. A component gets its Start before its first contact hook.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/PhysicsLayers.h"

class b2World;

namespace bw {

class Collider2D;
class Engine;
class Rigidbody2D;
class Transform;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;             // where the ray or the swept box touched the collider's surface
    Vec2 normal;            // surface normal there, facing the query
    float distance = 0.0f;  // travelled along the direction; 0 when the query started inside
    float fraction = 0.0f;  // distance / query distance
    Vec2 centroid;          // ray: the point; box: the box's centre at the hit

    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
  public:
    // Everything but "Ignore Raycast".
    static constexpr uint32_t kDefaultRaycastLayers = ~PhysicsLayers::MaskOf(2);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    static Vec2 gravity();
    static void SetGravity(Vec2 gravity);  // default (0, -9.81)

    // Queries report triggers (default true) and colliders they start inside, at distance 0
    // (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static bool queriesStartInColliders();
    static void SetQueriesStartInColliders(bool hit);

    // A transform that moved farther than this between two steps teleports its body instead of
    // driving it there by velocity (default 1 world unit).
    static float teleportDistance();
    static void SetTeleportDistance(float distance);

    static int velocityIterations();
    static int positionIterations();
    static void SetIterations(int velocity, int position);

    // Nearest hit of a ray (direction need not be unit).
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                uint32_t layerMask = kDefaultRaycastLayers);
    // Nearest hit of a box of `size` turned by `angle` degrees swept from `center`. A box that
    // starts overlapping a collider hits it at distance 0 (Box2D's shape cast reports nothing
    // there, so the overlap is tested first).
    static RaycastHit2D BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction,
                                float distance = kInfinity,
                                uint32_t layerMask = kDefaultRaycastLayers);
    // A collider overlapping the box, or null.
    static Collider2D* OverlapBox(Vec2 center, Vec2 size, float angle,
                                  uint32_t layerMask = kDefaultRaycastLayers);
    // Replaces `out` with every collider overlapping the box; returns the count.
    static int OverlapBoxAll(Vec2 center, Vec2 size, float angle, std::vector<Collider2D*>& out,
                             uint32_t layerMask = kDefaultRaycastLayers);
    static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kDefaultRaycastLayers);

    // The current contacts of a body or a collider (see Rigidbody2D::GetContacts).
    static int GetContacts(const Rigidbody2D& body, std::vector<Collider2D*>& out);
    static int GetContacts(const Collider2D& collider, std::vector<Collider2D*>& out);

    // One step of `step` seconds: sync, step, write back, dispatch. The engine calls it.
    static void Simulate(float step);

    // The Box2D world, for benchmarks and engine tests only; game code never includes Box2D.
    static b2World* World();
};

// Registers the physics step with the engine (and starts a fresh world if none is in use).
void InstallPhysics(Engine& engine);

}  // namespace bw
