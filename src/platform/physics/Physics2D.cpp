/*
 * Gives game code static access to the single PhysicsWorld, which holds all the settings and does
 * the queries and steps. Nothing is cached here: getters read the world's own fields and setters
 * write them, after clamping where a range matters. InstallPhysics ties the world's step to the
 * engine's physics phase, and Simulate runs the same step by hand.
 */
#include "platform/physics/Physics2D.h"

#include "platform/core/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace bw {

Rigidbody2D* RaycastHit2D::rigidbody() const {
    return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit2D::transform() const {
    return collider ? collider->transform() : nullptr;
}

namespace {
PhysicsWorld& W() {
    return PhysicsWorld::Get();
}
}  // namespace

Vec2 Physics2D::gravity() {
    const b2Vec2 g = W().world()->GetGravity();
    return {g.x, g.y};
}
void Physics2D::SetGravity(Vec2 gravity) {
    W().world()->SetGravity({gravity.x, gravity.y});
}

bool Physics2D::queriesHitTriggers() {
    return W().hitTriggers;
}
void Physics2D::SetQueriesHitTriggers(bool hit) {
    W().hitTriggers = hit;
}
bool Physics2D::queriesStartInColliders() {
    return W().startInColliders;
}
void Physics2D::SetQueriesStartInColliders(bool hit) {
    W().startInColliders = hit;
}

float Physics2D::teleportDistance() {
    return W().teleportDistance;
}
void Physics2D::SetTeleportDistance(float distance) {
    // Negative distances and NaN both fail the comparison and become 0.
    W().teleportDistance = distance > 0.0f ? distance : 0.0f;
}

int Physics2D::velocityIterations() {
    return W().velocityIterations;
}
int Physics2D::positionIterations() {
    return W().positionIterations;
}
void Physics2D::SetIterations(int velocity, int position) {
    // Each count is held to at least 1, so SetIterations(0, -3) stores 1 and 1.
    W().velocityIterations = velocity > 0 ? velocity : 1;
    W().positionIterations = position > 0 ? position : 1;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    return W().Raycast(origin, direction, distance, layerMask);
}

RaycastHit2D Physics2D::BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction, float distance,
                                uint32_t layerMask) {
    return W().BoxCast(center, size, angle, direction, distance, layerMask);
}

Collider2D* Physics2D::OverlapBox(Vec2 center, Vec2 size, float angle, uint32_t layerMask) {
    Collider2D* first = nullptr;
    // Shares the world's overlap query with OverlapBoxAll: here the list is null and a single
    // result slot is passed, there the reverse. The slot starts null, which is the answer when
    // nothing overlaps.
    W().OverlapBox(center, size, angle, layerMask, nullptr, &first);
    return first;
}

int Physics2D::OverlapBoxAll(Vec2 center, Vec2 size, float angle, std::vector<Collider2D*>& out,
                             uint32_t layerMask) {
    return W().OverlapBox(center, size, angle, layerMask, &out, nullptr);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    return W().OverlapPoint(point, layerMask);
}

int Physics2D::GetContacts(const Rigidbody2D& body, std::vector<Collider2D*>& out) {
    return body.GetContacts(out);
}
int Physics2D::GetContacts(const Collider2D& collider, std::vector<Collider2D*>& out) {
    // Uses the collider's default, which leaves trigger overlaps out.
    return collider.GetContacts(out);
}

void Physics2D::Simulate(float step) {
    // Calling this while the engine also runs its physics phase adds a step on top of the engine's
    // own.
    W().Step(step);
}

b2World* Physics2D::World() {
    return W().world();
}

void InstallPhysics(Engine& engine) {
    // Remembers the serial of the last engine served, not a plain flag, so an engine with another
    // serial still gets its physics step.
    static uint64_t installedInto = 0;
    if (installedInto == engine.serial()) return;  // once per engine: twice would step twice
    installedInto = engine.serial();
    // Comes before the system is registered, so the new engine's first step already runs on the
    // world this call leaves.
    W().ResetIfUnused();
    engine.AddSystem(EnginePhase::Physics, [](float step) { PhysicsWorld::Get().Step(step); });
}

}  // namespace bw
