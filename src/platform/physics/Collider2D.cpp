/*
 * Links a collider component to the physics world and answers questions about its shape and
 * contacts. Enabling joins the world; disabling or destroying leaves it. Setters store the new
 * value before they notify the world, so the world can read it from the collider. The geometry
 * tests work from the present transform, while the touching tests ask the world for its contacts.
 */
#include "platform/physics/Collider2D.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace bw {

namespace {
uint32_t NextSerial() {
    // Orders the two sides of a contact pair; never reused while the process runs.
    static uint32_t next = 0;
    return ++next;
}
}  // namespace

GameObject* Collision2D::gameObject() const {
    return collider ? collider->gameObject() : nullptr;
}
Transform* Collision2D::transform() const {
    return collider ? collider->transform() : nullptr;
}

Collider2D::Collider2D() : serial_(NextSerial()) {}

Collider2D::~Collider2D() {
    // A set fixture means the world still refers to this collider, so it must be told before the
    // memory goes.
    if (fixture_) PhysicsWorld::Get().ForgetCollider(*this);
}

void Collider2D::OnEnable() {
    PhysicsWorld::Get().JoinCollider(*this);
}
void Collider2D::OnDisable() {
    PhysicsWorld::Get().LeaveCollider(*this);
}
void Collider2D::OnDestroy() {
    PhysicsWorld::Get().LeaveCollider(*this);
}

void Collider2D::SetTrigger(bool trigger) {
    // Setting the same value again returns early and does not disturb the world.
    if (isTrigger_ == trigger) return;
    isTrigger_ = trigger;
    PhysicsWorld::Get().ColliderTriggerChanged(*this);
}

void Collider2D::SetOffset(Vec2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    PhysicsWorld::Get().ColliderShapeChanged(*this);
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
    material_ = material;
    PhysicsWorld::Get().ColliderMaterialChanged(*this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return body_ ? body_->rigidbody : nullptr;
}

Bounds2D Collider2D::bounds() const {
    const Transform* t = transform();
    const Affine2 w = t->LocalToWorld();
    const Vec3 scale = t->lossyScale();
    const Vec2 size = ShapeSize();
    const Vec2 half{std::fabs(scale.x * size.x) * 0.5f, std::fabs(scale.y * size.y) * 0.5f};
    const float angle = t->eulerAngles().z * kDeg2Rad;
    // Unturned (nearly every collider): the cosine of ±0 is exactly 1, its sine ±0.
    const float cs = angle == 0.0f ? 1.0f : std::fabs(std::cos(angle));
    const float sn = angle == 0.0f ? 0.0f : std::fabs(std::sin(angle));
    // The extents of the upright box that encloses the turned one. A 2 by 1 box has half sizes 1
    // and 0.5; turned 90 degrees, cs is 0 and sn is 1, giving extents 0.5 and 1.
    return {w.Apply(offset_), {cs * half.x + sn * half.y, sn * half.x + cs * half.y}};
}

bool Collider2D::OverlapPoint(Vec2 worldPoint) const {
    const Transform* t = transform();
    const Affine2 w = t->LocalToWorld();
    const Vec3 scale = t->lossyScale();
    const Vec2 size = ShapeSize();
    const float angle = t->eulerAngles().z * kDeg2Rad;
    const Vec2 d = worldPoint - w.Apply(offset_);
    const float cs = std::cos(angle), sn = std::sin(angle);
    // Turns the offset back by the box's angle, so that a plain half-size test is enough. With a 2
    // by 1 box at 90 degrees, a point 0.8 above the centre becomes (0.8, 0), inside the half sizes
    // 1 and 0.5. Points on the edge count as inside.
    const Vec2 local{cs * d.x + sn * d.y, -sn * d.x + cs * d.y};
    return std::fabs(local.x) <= std::fabs(scale.x * size.x) * 0.5f &&
           std::fabs(local.y) <= std::fabs(scale.y * size.y) * 0.5f;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    return PhysicsWorld::Get().Touching(this, nullptr, other);
}

bool Collider2D::IsTouchingLayers(uint32_t layerMask) const {
    // Kept between calls so its capacity is reused, one per thread. Triggers are asked for too,
    // unlike the default of GetContacts.
    static thread_local std::vector<Collider2D*> scratch;
    PhysicsWorld::Get().ContactsOf(this, nullptr, scratch, true);
    for (Collider2D* c : scratch)
        if (layerMask & PhysicsLayers::MaskOf(c->gameObject()->layer())) return true;
    return false;
}

int Collider2D::GetContacts(std::vector<Collider2D*>& out, bool includeTriggers) const {
    return PhysicsWorld::Get().ContactsOf(this, nullptr, out, includeTriggers);
}

}  // namespace bw
