#include "platform/physics/PhysicsWorld.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace bw {

namespace {

// Box2D rounds polygons by this skin. A collider's size is its collision surface, so the core
// polygon is built smaller by the skin; queries measure against the same surface.
constexpr float kSkin = b2_polygonRadius;
// Smallest half extent of a core polygon: keeps its area positive for the mass computation.
constexpr float kMinCore = 0.25f * b2_linearSlop;
// Surfaces this close count as touching. Box2D reports contact only once the surfaces meet, and
// a body squeezed to fit a gap would flicker in and out of contact with its walls.
constexpr float kContactOffset = 1.5f * b2_polygonRadius;
// Queries with an infinite distance stop here.
constexpr float kMaxQueryDistance = 1.0e4f;
constexpr size_t kReserve = 256;

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

bool NearlyEqual(Vec2 a, Vec2 b) {
    return std::fabs(a.x - b.x) <= 1e-6f && std::fabs(a.y - b.y) <= 1e-6f;
}

float WorldAngle(const Transform* t) {
    return t->eulerAngles().z * kDeg2Rad;
}

uint64_t PairKey(uint32_t a, uint32_t b) {
    return (static_cast<uint64_t>(a) << 32) | b;
}

// A collision surface (a box of `half` around `center` in body space) as a box in world axes
// around its body's pose; a turned body gets the box around its turned box. It holds the rounded
// shape Box2D tests, give or take rounding, so a clear answer from these boxes is Box2D's answer
// too and saves its distance search, which costs about a thousand instructions a pair.
struct WorldBox {
    Vec2 lo, hi;
};

WorldBox BoxAround(Vec2 center, Vec2 half, const b2Transform& xf) {
    const b2Vec2 c = b2Mul(xf, ToB2(center));
    const float cs = std::fabs(xf.q.c), sn = std::fabs(xf.q.s);
    const Vec2 e{cs * half.x + sn * half.y, sn * half.x + cs * half.y};
    return {{c.x - e.x, c.y - e.y}, {c.x + e.x, c.y + e.y}};
}

WorldBox BoxOf(const Collider2D& c, const b2Transform& xf) {
    const Bounds2D nominal = PhysicsWorld::NominalBoxOf(c);
    return BoxAround(nominal.center, nominal.extents, xf);
}

// How far past the boxes' edges an answer counts as clear: far beyond the rounding of the boxes
// and of Box2D's own search at these coordinates; anything nearer is left to Box2D.
float Reach(const WorldBox& a) {
    return std::max(std::max(std::fabs(a.lo.x), std::fabs(a.hi.x)),
                    std::max(std::fabs(a.lo.y), std::fabs(a.hi.y)));
}
float Slack(const WorldBox& a, const WorldBox& b) {
    return 1.0e-3f + 1.0e-5f * std::max(Reach(a), Reach(b));
}

// Overlap of the boxes along x and y (negative: the gap between them).
Vec2 Overlap(const WorldBox& a, const WorldBox& b) {
    return {std::min(a.hi.x, b.hi.x) - std::max(a.lo.x, b.lo.x),
            std::min(a.hi.y, b.hi.y) - std::max(a.lo.y, b.lo.y)};
}

// Surfaces farther apart than `gap` on some axis: Box2D's distance between the cores (its
// witness points lie on the shapes, so it never comes out shorter than the true distance, bar
// rounding) then exceeds the skins plus `gap` too.
bool ApartBeyond(const WorldBox& a, const WorldBox& b, float gap) {
    const Vec2 o = Overlap(a, b);
    const float beyond = gap + Slack(a, b);
    return o.x < -beyond || o.y < -beyond;
}

enum class Meet { No, Yes, Unsure };

// What b2TestOverlap answers for two of our boxes, when the boxes make it clear. Unturned boxes
// (a sine of exactly 0) are their own bounds: cores that overlap along one axis and come within
// the skins along the other overlap once rounded.
Meet MeetOf(const WorldBox& a, const b2Transform& xfA, const b2Shape& shapeA, const WorldBox& b,
            const b2Transform& xfB, const b2Shape& shapeB) {
    if (shapeA.m_radius != kSkin || shapeB.m_radius != kSkin) return Meet::Unsure;
    const Vec2 o = Overlap(a, b);
    const float slack = Slack(a, b);
    if (o.x < -slack || o.y < -slack) return Meet::No;
    if (xfA.q.s == 0.0f && xfB.q.s == 0.0f) {
        const float cores = 2.0f * kSkin + slack;  // the boxes less both skins still overlap
        if ((o.x > cores && o.y > slack) || (o.y > cores && o.x > slack)) return Meet::Yes;
    }
    return Meet::Unsure;
}

bool TestOverlap(const WorldBox& a, const b2Shape& shapeA, const b2Transform& xfA,
                 const WorldBox& b, const b2Shape& shapeB, const b2Transform& xfB) {
    switch (MeetOf(a, xfA, shapeA, b, xfB, shapeB)) {
        case Meet::No:
            return false;
        case Meet::Yes:
            return true;
        case Meet::Unsure:
            break;
    }
    return b2TestOverlap(&shapeA, 0, &shapeB, 0, xfA, xfB);
}

// Collects fixtures whose fat bounds meet an area.
class CollectQuery : public b2QueryCallback {
  public:
    explicit CollectQuery(std::vector<b2Fixture*>& out) : out_(out) {}
    bool ReportFixture(b2Fixture* fixture) override {
        out_.push_back(fixture);
        return true;
    }

  private:
    std::vector<b2Fixture*>& out_;
};

}  // namespace

// Finds what overlaps one trigger's shape.
class TriggerQuery : public b2QueryCallback {
  public:
    TriggerQuery(PhysicsWorld& world, Collider2D& trigger, b2Fixture& fixture)
        : world_(world),
          trigger_(trigger),
          fixture_(fixture),
          box_(BoxOf(trigger, fixture.GetBody()->GetTransform())) {}
    bool ReportFixture(b2Fixture* f) override {
        if (f == &fixture_ || f->GetBody() == fixture_.GetBody()) return true;
        Collider2D* other = PhysicsWorld::ColliderOf(f);
        if (other->gameObject() == trigger_.gameObject()) return true;
        if (!PhysicsLayers::GetCollision(PhysicsWorld::LayerOf(&trigger_),
                                         PhysicsWorld::LayerOf(other)))
            return true;
        const b2Transform& xf = f->GetBody()->GetTransform();
        if (!TestOverlap(box_, *fixture_.GetShape(), fixture_.GetBody()->GetTransform(),
                         BoxOf(*other, xf), *f->GetShape(), xf))
            return true;
        world_.AddTriggerPair(&trigger_, other);
        return true;
    }

  private:
    PhysicsWorld& world_;
    Collider2D& trigger_;
    b2Fixture& fixture_;
    WorldBox box_;
};

// ---------------------------------------------------------------------------------------------
// Hooks

bool PhysicsDispatch::Ready(Component& c) {
    if (!c.isActiveAndEnabled()) return false;
    if (!c.started_) {
        c.started_ = true;
        c.Start();
    }
    return c.isActiveAndEnabled();
}

void PhysicsDispatch::Collision(Component& c, Phase phase, const Collision2D& collision) {
    if (!Ready(c)) return;
    switch (phase) {
        case Phase::Enter:
            c.OnCollisionEnter2D(collision);
            break;
        case Phase::Stay:
            c.OnCollisionStay2D(collision);
            break;
        case Phase::Exit:
            c.OnCollisionExit2D(collision);
            break;
    }
}

void PhysicsDispatch::Trigger(Component& c, Phase phase, Collider2D& other) {
    if (!Ready(c)) return;
    switch (phase) {
        case Phase::Enter:
            c.OnTriggerEnter2D(other);
            break;
        case Phase::Stay:
            c.OnTriggerStay2D(other);
            break;
        case Phase::Exit:
            c.OnTriggerExit2D(other);
            break;
    }
}

// ---------------------------------------------------------------------------------------------
// World

PhysicsWorld& PhysicsWorld::Get() {
    // Never destroyed: components may outlive any static teardown order.
    static PhysicsWorld* instance = new PhysicsWorld();
    return *instance;
}

PhysicsWorld::PhysicsWorld() {
    bodies_.reserve(kReserve);
    triggers_.reserve(kReserve / 4);
    pairs_.reserve(kReserve);
    scratch_.reserve(kReserve);
    events_.reserve(kReserve);
    exits_.reserve(kReserve / 4);
    candidates_.reserve(kReserve / 4);
    NewWorld();
}

void PhysicsWorld::NewWorld() {
    world_ = std::make_unique<b2World>(b2Vec2(0.0f, -9.81f));
    world_->SetContactFilter(&filter_);
}

void PhysicsWorld::ResetIfUnused() {
    if (!bodies_.empty()) return;
    NewWorld();
    pairs_.clear();
    exits_.clear();
    triggers_.clear();
    hitTriggers = true;
    startInColliders = true;
    teleportDistance = 1.0f;
    velocityIterations = 8;
    positionIterations = 3;
}

bool PhysicsWorld::Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Trigger overlaps are found by our own queries after the step, whatever the body types.
    if (a->IsSensor() || b->IsSensor()) return false;
    return PhysicsLayers::GetCollision(LayerOf(ColliderOf(a)), LayerOf(ColliderOf(b)));
}

void PhysicsWorld::OnCollisionMatrixChanged() {
    // Refilter re-checks existing contacts and lets the broad phase find pairs it skipped.
    for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            f->Refilter();
}

bool PhysicsWorld::Accepts(const Collider2D* c, uint32_t mask) const {
    if ((mask & PhysicsLayers::MaskOf(c->gameObject()->layer())) == 0) return false;
    return hitTriggers || !c->isTrigger();
}

// ---------------------------------------------------------------------------------------------
// Bodies and fixtures

void PhysicsWorld::AddBody(PhysicsBody& pb) {
    pb.index = static_cast<int>(bodies_.size());
    pb.syncedVersion = 0;
    bodies_.push_back(&pb);
}

void PhysicsWorld::RemoveBody(PhysicsBody& pb) {
    if (pb.index < 0) return;
    const auto i = static_cast<size_t>(pb.index);
    bodies_[i] = bodies_.back();
    bodies_[i]->index = pb.index;
    bodies_.pop_back();
    pb.index = -1;
    world_->DestroyBody(pb.body);
    pb.body = nullptr;
    pb.colliders.clear();
    pb.syncedVersion = 0;
    pb.carrying = false;
    pb.hasMoveTarget = pb.hasRotationTarget = false;
}

inline Vec2 PhysicsWorld::HalfOf(Vec2 size, Vec3 scale) {
    const float minHalf = kSkin + kMinCore;
    return {std::max(std::fabs(scale.x * size.x) * 0.5f, minHalf),
            std::max(std::fabs(scale.y * size.y) * 0.5f, minHalf)};
}

inline Vec2 PhysicsWorld::CenterOf(const Collider2D& c, const Affine2& world, float angle) {
    // The body sits at the object's origin with the object's angle; the box centre is the
    // offset through the object's full matrix (mirrors included), turned back into body space.
    // (It rounds with the translation, so it is worked out again whenever the matrix is.)
    const Vec2 d = world.Apply(c.offset()) - Vec2{world.tx, world.ty};
    if (angle == 0.0f) return d;
    const float cs = std::cos(angle), sn = std::sin(angle);
    return {cs * d.x + sn * d.y, -sn * d.x + cs * d.y};
}

inline void PhysicsWorld::ComputeShape(const Collider2D& c, const Affine2& world, float angle,
                                       Vec3 scale, Vec2& center, Vec2& half) {
    half = HalfOf(c.ShapeSize(), scale);
    center = CenterOf(c, world, angle);
}

void PhysicsWorld::AttachFixture(Collider2D& c) {
    GameObject* o = c.gameObject();
    Transform* t = o->transform();
    const Affine2 w = t->LocalToWorld();
    const float angle = WorldAngle(t);

    PhysicsBody* pb = nullptr;
    auto* rb = o->GetComponent<Rigidbody2D>();
    if (rb && rb->body_.body) {
        pb = &rb->body_;
    } else {
        pb = &c.ownBody_;
        pb->object = o;
        pb->rigidbody = nullptr;
        b2BodyDef def;
        def.type = b2_kinematicBody;
        def.position = {w.tx, w.ty};
        def.angle = angle;
        def.userData.pointer = reinterpret_cast<uintptr_t>(pb);
        pb->body = world_->CreateBody(&def);
        pb->syncedPosition = {w.tx, w.ty};
        pb->syncedAngle = angle;
        AddBody(*pb);
    }

    Vec2 center, half;
    ComputeShape(c, w, angle, t->lossyScale(), center, half);
    b2PolygonShape poly;
    poly.SetAsBox(half.x - kSkin, half.y - kSkin, ToB2(center), 0.0f);
    b2FixtureDef def;
    def.shape = &poly;
    def.density = 1.0f;
    def.friction = c.material_.friction;
    def.restitution = c.material_.bounciness;
    def.isSensor = c.isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.layer_ = o->layer();
    c.fixture_ = pb->body->CreateFixture(&def);
    c.body_ = pb;
    c.shapeCenter_ = center;
    c.shapeHalf_ = half;
    c.syncedHalfValid_ = false;
    pb->colliders.push_back(&c);
    pb->syncedVersion = 0;
    if (c.isTrigger_) triggers_.push_back(&c);
    if (pb->rigidbody) {
        pb->rigidbody->ApplyMass();
        pb->body->SetAwake(true);
    }
}

void PhysicsWorld::DetachFixture(Collider2D& c) {
    if (!c.fixture_) return;
    PhysicsBody* pb = c.body_;
    if (c.isTrigger_) std::erase(triggers_, &c);
    std::erase(pb->colliders, &c);
    pb->syncedVersion = 0;
    if (pb == &c.ownBody_) {
        RemoveBody(*pb);  // destroys the fixture with the body
    } else {
        pb->body->DestroyFixture(c.fixture_);
        if (pb->rigidbody) pb->rigidbody->ApplyMass();
    }
    c.fixture_ = nullptr;
    c.body_ = nullptr;
}

void PhysicsWorld::JoinCollider(Collider2D& c) {
    if (c.fixture_) return;
    AttachFixture(c);
}

void PhysicsWorld::LeaveCollider(Collider2D& c) {
    if (!c.fixture_) return;
    DetachFixture(c);
    DropPairs(c);
}

void PhysicsWorld::ForgetCollider(Collider2D& c) {
    DetachFixture(c);
    std::erase_if(pairs_, [&](const Pair& p) { return p.a == &c || p.b == &c; });
}

void PhysicsWorld::DropPairs(const Collider2D& c) {
    const size_t before = exits_.size();
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.a != &c && p.b != &c) return false;
        exits_.push_back({p, PhysicsDispatch::Phase::Exit});
        return true;
    });
    if (exits_.size() != before && !dispatching_) FlushExits();
}

void PhysicsWorld::UpdateShape(Collider2D& c, Vec2 center, Vec2 half) {
    // Reshaping in place keeps the fixture's contacts (and their warm start); re-setting the
    // transform refreshes the broad-phase bounds.
    auto* poly = static_cast<b2PolygonShape*>(c.fixture_->GetShape());
    poly->SetAsBox(half.x - kSkin, half.y - kSkin, ToB2(center), 0.0f);
    c.shapeCenter_ = center;
    c.shapeHalf_ = half;
    b2Body* b = c.fixture_->GetBody();
    b->SetTransform(b->GetPosition(), b->GetAngle());
    if (c.body_->rigidbody) {
        c.body_->rigidbody->ApplyMass();
        b->SetAwake(true);
    }
}

void PhysicsWorld::ColliderShapeChanged(Collider2D& c) {
    c.syncedHalfValid_ = false;
    if (!c.fixture_) return;
    c.body_->syncedVersion = 0;
    Transform* t = c.gameObject()->transform();
    Vec2 center, half;
    ComputeShape(c, t->LocalToWorld(), WorldAngle(t), t->lossyScale(), center, half);
    if (!NearlyEqual(center, c.shapeCenter_) || !NearlyEqual(half, c.shapeHalf_))
        UpdateShape(c, center, half);
}

void PhysicsWorld::ColliderTriggerChanged(Collider2D& c) {
    if (!c.fixture_) return;
    c.fixture_->SetSensor(c.isTrigger_);
    c.fixture_->Refilter();
    if (c.isTrigger_)
        triggers_.push_back(&c);
    else
        std::erase(triggers_, &c);
}

void PhysicsWorld::ColliderMaterialChanged(Collider2D& c) {
    if (!c.fixture_) return;
    c.fixture_->SetFriction(c.material_.friction);
    c.fixture_->SetRestitution(c.material_.bounciness);
    for (b2ContactEdge* e = c.fixture_->GetBody()->GetContactList(); e; e = e->next) {
        e->contact->ResetFriction();
        e->contact->ResetRestitution();
    }
}

namespace {
b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    return b2_dynamicBody;
}
}  // namespace

void PhysicsWorld::CreateBody(Rigidbody2D& rb) {
    PhysicsBody& pb = rb.body_;
    if (pb.body) return;
    GameObject* o = rb.gameObject();
    Transform* t = o->transform();
    const Vec3 p = t->position();
    const float angle = WorldAngle(t);
    pb.object = o;
    pb.rigidbody = &rb;
    b2BodyDef def;
    def.type = ToB2(rb.type_);
    def.position = {p.x, p.y};
    def.angle = angle;
    def.linearVelocity = ToB2(rb.velocity_);
    def.angularVelocity = rb.angularVelocity_ * kDeg2Rad;
    def.gravityScale = rb.gravityScale_;
    def.fixedRotation = rb.freezeRotation_;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&pb);
    pb.body = world_->CreateBody(&def);
    pb.syncedPosition = {p.x, p.y};
    pb.syncedAngle = angle;
    AddBody(pb);
    // Colliders of the object that joined before the body move onto it; their pairs stay.
    for (const auto& comp : o->components()) {
        auto* c = dynamic_cast<Collider2D*>(comp.get());
        if (!c || !c->fixture_ || c->body_ == &pb) continue;
        DetachFixture(*c);
        AttachFixture(*c);
    }
    rb.ApplyMass();
}

void PhysicsWorld::DestroyBody(Rigidbody2D& rb) {
    PhysicsBody& pb = rb.body_;
    if (!pb.body) return;
    rb.velocity_ = FromB2(pb.body->GetLinearVelocity());
    rb.angularVelocity_ = pb.body->GetAngularVelocity() / kDeg2Rad;
    // A copy (hooks run below and may disable more bodies); this is not a per-step path.
    const std::vector<Collider2D*> riders = pb.colliders;
    while (!pb.colliders.empty())
        DetachFixture(*pb.colliders.back());
    RemoveBody(pb);
    for (Collider2D* c : riders) {
        const bool staying = c->isActiveAndEnabled() && !c->gameObject()->destroyPending();
        if (staying)
            AttachFixture(*c);  // on a driven body of its own now
        else
            DropPairs(*c);
    }
}

void PhysicsWorld::BodyTypeChanged(Rigidbody2D& rb) {
    if (!rb.body_.body) return;
    rb.body_.body->SetType(ToB2(rb.type_));
    rb.ApplyMass();
}

// ---------------------------------------------------------------------------------------------
// The step

void PhysicsWorld::Teleport(PhysicsBody& pb, Vec2 position, float angle) {
    b2Body* b = pb.body;
    b->SetTransform(ToB2(position), angle);
    b->SetAwake(true);
    // Bodies resting on it would otherwise sleep on where it was.
    for (b2ContactEdge* e = b->GetContactList(); e; e = e->next)
        e->other->SetAwake(true);
}

// Shapes follow the object's scale and layer.
__attribute__((always_inline)) inline void PhysicsWorld::SyncShapes(PhysicsBody& pb,
                                                                    const Transform::World& world,
                                                                    bool same, float angle) {
    const Affine2& w = world.matrix;
    const Vec3& scale = world.scale;
    bool settled = true;
    if (!pb.colliders.empty()) {
        const int layer = pb.object->layer();
        for (Collider2D* c : pb.colliders) {
            if (!same) {
                // A body under a parent that only moves keeps its scale: its half size stands.
                if (!c->syncedHalfValid_ || !SameBits(c->syncedScale_.x, scale.x) ||
                    !SameBits(c->syncedScale_.y, scale.y)) {
                    c->syncedHalf_ = HalfOf(c->ShapeSize(), scale);
                    c->syncedScale_ = {scale.x, scale.y};
                    c->syncedHalfValid_ = true;
                }
                const Vec2 half = c->syncedHalf_;
                const Vec2 center = CenterOf(*c, w, angle);
                if (!NearlyEqual(center, c->shapeCenter_) || !NearlyEqual(half, c->shapeHalf_)) {
                    UpdateShape(*c, center, half);
                    // (Not so for a shape that came out NaN: it is worked out again every step.)
                    settled = settled && NearlyEqual(center, c->shapeCenter_) &&
                              NearlyEqual(half, c->shapeHalf_);
                }
            }
            if (c->layer_ != layer) {
                c->layer_ = layer;
                c->fixture_->Refilter();  // the filter reads the new layer
            }
        }
    }
    if (!same) pb.syncedVersion = settled ? Transform::writeVersion() : 0;
}

// A collider without a body of its own: kinematic, driven to the transform by velocity. Most
// bodies of a round are these (the chat items), so they take a path of their own.
void PhysicsWorld::SyncDriven(PhysicsBody& pb, float dt, float jump2) {
    const Transform::World& world = pb.object->transform()->world();
    const Vec2 pos{world.matrix.tx, world.matrix.ty};
    const float angle = world.euler.z * kDeg2Rad;  // as WorldAngle
    const bool same = pb.syncedVersion != 0 && world.made <= pb.syncedVersion;
    b2Body* b = pb.body;
    const Vec2 delta = pos - pb.syncedPosition;
    const bool moved = delta.x != 0.0f || delta.y != 0.0f || angle - pb.syncedAngle != 0.0f;
    pb.carrying = false;
    if (moved) {
        const Vec2 gap = pos - FromB2(b->GetPosition());
        if (gap.SqrMagnitude() > jump2) {
            Teleport(pb, pos, angle);
            b->SetLinearVelocity({0.0f, 0.0f});
            b->SetAngularVelocity(0.0f);
        } else {
            b->SetLinearVelocity(ToB2(gap / dt));
            b->SetAngularVelocity((angle - b->GetAngle()) / dt);
        }
    } else if (b->GetLinearVelocity().LengthSquared() != 0.0f || b->GetAngularVelocity() != 0.0f) {
        b->SetLinearVelocity({0.0f, 0.0f});
        b->SetAngularVelocity(0.0f);
    }
    pb.syncedPosition = pos;
    pb.syncedAngle = angle;
    SyncShapes(pb, world, same, angle);
    pb.stepVelocity = FromB2(b->GetLinearVelocity());
}

void PhysicsWorld::SyncIn(PhysicsBody& pb, float dt, float jump2) {
    const Transform::World& world = pb.object->transform()->world();
    const Affine2& w = world.matrix;  // nothing below writes the transform
    const Vec2 pos{w.tx, w.ty};
    const float angle = world.euler.z * kDeg2Rad;  // as WorldAngle
    // The world values have not been worked out again since the shapes were: the shapes would
    // come out as they did then.
    const bool same = pb.syncedVersion != 0 && world.made <= pb.syncedVersion;
    b2Body* b = pb.body;
    const Vec2 delta = pos - pb.syncedPosition;
    const float turn = angle - pb.syncedAngle;
    const bool moved = delta.x != 0.0f || delta.y != 0.0f || turn != 0.0f;
    pb.carrying = false;

    if (b->GetType() == b2_staticBody) {
        if (moved) b->SetTransform(ToB2(pos), angle);
        pb.syncedPosition = pos;
        pb.syncedAngle = angle;
    } else {
        // A body of its own: carried by the motion of its transform (a moved parent, say) for
        // this step, on top of its own velocity, which the write-back restores.
        Vec2 carry;
        float carryAngular = 0.0f;
        if (moved) {
            if (delta.SqrMagnitude() > jump2) {
                Teleport(pb, pos, angle);
            } else {
                carry = delta / dt;
                if (turn != 0.0f) {
                    if (b->IsFixedRotation())
                        b->SetTransform(b->GetPosition(), angle);
                    else
                        carryAngular = turn / dt;
                }
            }
        }
        if (pb.hasMoveTarget) carry = (pb.moveTarget - FromB2(b->GetPosition())) / dt;
        if (pb.hasRotationTarget) carryAngular = (pb.rotationTarget - b->GetAngle()) / dt;
        pb.hasMoveTarget = pb.hasRotationTarget = false;
        if (carry.x != 0.0f || carry.y != 0.0f || carryAngular != 0.0f) {
            pb.carry = carry;
            pb.carryAngular = carryAngular;
            pb.carrying = true;
            b->SetLinearVelocity(b->GetLinearVelocity() + ToB2(carry));
            b->SetAngularVelocity(b->GetAngularVelocity() + carryAngular);
            b->SetAwake(true);
        }
        pb.syncedPosition = pos;
        pb.syncedAngle = angle;
    }

    SyncShapes(pb, world, same, angle);
    pb.stepVelocity = FromB2(b->GetLinearVelocity());
}

void PhysicsWorld::WriteBack(PhysicsBody& pb) {
    if (!pb.rigidbody) return;  // driven bodies follow their transform, not the reverse
    b2Body* b = pb.body;
    if (b->GetType() == b2_staticBody) return;
    if (pb.carrying) {
        pb.carrying = false;
        // A body that fell asleep in the step has no velocity left to correct.
        if (b->IsAwake()) {
            b->SetLinearVelocity(b->GetLinearVelocity() - ToB2(pb.carry));
            b->SetAngularVelocity(b->GetAngularVelocity() - pb.carryAngular);
        }
    }
    if (!b->IsAwake()) return;  // a sleeping body has not moved
    Transform* t = pb.object->transform();
    const Vec2 p = FromB2(b->GetPosition());
    const Vec3 world = t->position();
    bool wrote = false;
    if (p.x != world.x || p.y != world.y) {
        t->SetPosition({p.x, p.y, world.z});
        wrote = true;
    }
    if (!b->IsFixedRotation()) {
        const float degrees = b->GetAngle() / kDeg2Rad;
        Vec3 e = t->eulerAngles();
        if (e.z != degrees) {
            e.z = degrees;
            t->SetEulerAngles(e);
            wrote = true;
        }
    }
    if (wrote) {
        // Read back what the transform holds, so the next sync sees no motion of its own.
        const Affine2 w = t->LocalToWorld();
        pb.syncedPosition = {w.tx, w.ty};
        pb.syncedAngle = WorldAngle(t);
    }
}

void PhysicsWorld::Step(float dt) {
    if (dt <= 0.0f) return;
    if (dispatching_) {
        Log::Warning("Physics2D: a step was asked for from inside a contact hook; ignored");
        return;
    }
    const float jump2 = teleportDistance * teleportDistance;
    for (PhysicsBody* pb : bodies_) {
        if (pb->rigidbody)
            SyncIn(*pb, dt, jump2);
        else
            SyncDriven(*pb, dt, jump2);
    }
    world_->Step(dt, velocityIterations, positionIterations);
    for (PhysicsBody* pb : bodies_)
        if (pb->rigidbody) WriteBack(*pb);  // driven bodies follow their transforms
    CollectPairs();
    Dispatch();
}

// ---------------------------------------------------------------------------------------------
// Contacts and triggers

void PhysicsWorld::AddTriggerPair(Collider2D* trigger, Collider2D* other) {
    Pair p;
    p.trigger = true;
    p.a = trigger;
    p.b = other;
    if (p.a->serial_ > p.b->serial_) std::swap(p.a, p.b);
    p.key = PairKey(p.a->serial_, p.b->serial_);
    p.idA = p.a->Id();
    p.idB = p.b->Id();
    p.velocityA = p.a->body_->stepVelocity;
    p.velocityB = p.b->body_->stepVelocity;
    scratch_.push_back(p);
}

void PhysicsWorld::CollectPairs() {
    scratch_.clear();
    for (b2Contact* contact = world_->GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsEnabled()) continue;
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        if (fa->IsSensor() || fb->IsSensor()) continue;
        Pair p;
        p.a = ColliderOf(fa);
        p.b = ColliderOf(fb);
        if (contact->IsTouching()) {
            b2WorldManifold manifold;
            contact->GetWorldManifold(&manifold);
            p.normal = FromB2(manifold.normal);
            p.pointCount = std::min(contact->GetManifold()->pointCount, 2);
            for (int i = 0; i < p.pointCount; ++i) {
                p.points[i] = FromB2(manifold.points[i]);
                p.separations[i] = manifold.separations[i];
            }
        } else {
            // Bounds overlap but the surfaces do not meet: touching if within the offset.
            const b2Transform& xfA = fa->GetBody()->GetTransform();
            const b2Transform& xfB = fb->GetBody()->GetTransform();
            if (ApartBeyond(BoxOf(*p.a, xfA), BoxOf(*p.b, xfB), kContactOffset)) continue;
            b2DistanceInput di;
            di.proxyA.Set(fa->GetShape(), contact->GetChildIndexA());
            di.proxyB.Set(fb->GetShape(), contact->GetChildIndexB());
            di.transformA = fa->GetBody()->GetTransform();
            di.transformB = fb->GetBody()->GetTransform();
            di.useRadii = false;  // between the cores, so the witness points give a normal
            b2SimplexCache cache;
            cache.count = 0;
            b2DistanceOutput out;
            b2Distance(&out, &cache, &di);
            const float rA = di.proxyA.m_radius, rB = di.proxyB.m_radius;
            const float gap = out.distance - rA - rB;
            if (gap > kContactOffset || out.distance < 1e-6f) continue;
            const b2Vec2 n = (1.0f / out.distance) * (out.pointB - out.pointA);
            p.normal = FromB2(n);
            p.pointCount = 1;
            p.points[0] = FromB2(0.5f * ((out.pointA + rA * n) + (out.pointB - rB * n)));
            p.separations[0] = gap;
        }
        if (p.a->serial_ > p.b->serial_) {
            std::swap(p.a, p.b);
            p.normal = -p.normal;
        }
        p.key = PairKey(p.a->serial_, p.b->serial_);
        p.idA = p.a->Id();
        p.idB = p.b->Id();
        p.velocityA = p.a->body_->stepVelocity;
        p.velocityB = p.b->body_->stepVelocity;
        scratch_.push_back(p);
    }
    for (Collider2D* t : triggers_) {
        b2Fixture* f = t->fixture_;
        b2AABB box;
        f->GetShape()->ComputeAABB(&box, f->GetBody()->GetTransform(), 0);
        TriggerQuery query(*this, *t, *f);
        world_->QueryAABB(&query, box);
    }
    std::sort(scratch_.begin(), scratch_.end(),
              [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // Two triggers overlapping each other are found from both sides.
    scratch_.erase(std::unique(scratch_.begin(), scratch_.end(),
                               [](const Pair& x, const Pair& y) { return x.key == y.key; }),
                   scratch_.end());

    events_.clear();
    size_t i = 0, j = 0;
    using Phase = PhysicsDispatch::Phase;
    while (i < pairs_.size() || j < scratch_.size()) {
        if (j == scratch_.size() || (i < pairs_.size() && pairs_[i].key < scratch_[j].key)) {
            events_.push_back({pairs_[i++], Phase::Exit});
        } else if (i == pairs_.size() || scratch_[j].key < pairs_[i].key) {
            events_.push_back({scratch_[j++], Phase::Enter});
        } else {
            if (pairs_[i].trigger == scratch_[j].trigger) {
                events_.push_back({scratch_[j], Phase::Stay});
            } else {
                events_.push_back({pairs_[i], Phase::Exit});
                events_.push_back({scratch_[j], Phase::Enter});
            }
            ++i;
            ++j;
        }
    }
    pairs_.swap(scratch_);
}

void PhysicsWorld::Dispatch() {
    dispatching_ = true;
    // Hooks may enable, disable or move colliders; exits that causes queue up and go out after.
    for (const Event& e : events_)
        Deliver(e);
    dispatching_ = false;
    FlushExits();
}

void PhysicsWorld::FlushExits() {
    if (exits_.empty()) return;
    dispatching_ = true;
    for (size_t i = 0; i < exits_.size(); ++i) {
        const Event e = exits_[i];  // a copy: hooks may queue more
        Deliver(e);
    }
    exits_.clear();
    dispatching_ = false;
}

void PhysicsWorld::Deliver(const Event& e) {
    const Pair& p = e.pair;
    if (!ObjectRegistry::IsLive(p.idA) || !ObjectRegistry::IsLive(p.idB)) return;
    if (e.phase != PhysicsDispatch::Phase::Exit && (!p.a->inWorld() || !p.b->inWorld())) return;
    DeliverSide(*p.a, *p.b, p, true, e.phase);
    if (!ObjectRegistry::IsLive(p.idA) || !ObjectRegistry::IsLive(p.idB)) return;
    if (e.phase != PhysicsDispatch::Phase::Exit && (!p.a->inWorld() || !p.b->inWorld())) return;
    DeliverSide(*p.b, *p.a, p, false, e.phase);
}

void PhysicsWorld::DeliverSide(Collider2D& self, Collider2D& other, const Pair& p, bool selfIsA,
                               PhysicsDispatch::Phase phase) {
    GameObject* o = self.gameObject();
    if (o->destroyPending() || !o->activeInHierarchy()) return;
    // A started component whose type has no hook for this phase would only be called to do
    // nothing; one not started yet still goes through, for its Start.
    const int shift = static_cast<int>(phase);
    if (p.trigger) {
        const uint8_t hook = static_cast<uint8_t>(Component::kTriggerEnterHook << shift);
        // Index loop: a hook may add components.
        for (size_t k = 0; k < o->components().size(); ++k) {
            Component& c = *o->components()[k];
            if (PhysicsDispatch::Skips(c, hook)) continue;
            PhysicsDispatch::Trigger(c, phase, other);
        }
        return;
    }
    Collision2D col;
    col.collider = &other;
    col.otherCollider = &self;
    col.rigidbody = other.attachedRigidbody();
    col.otherRigidbody = self.attachedRigidbody();
    col.relativeVelocity = selfIsA ? p.velocityB - p.velocityA : p.velocityA - p.velocityB;
    col.contactCount = phase == PhysicsDispatch::Phase::Exit ? 0 : p.pointCount;
    const Vec2 normal = selfIsA ? -p.normal : p.normal;  // towards self
    for (int i = 0; i < col.contactCount; ++i)
        col.points[i] = {p.points[i], normal, p.separations[i], &other, &self};
    const uint8_t hook = static_cast<uint8_t>(Component::kCollisionEnterHook << shift);
    for (size_t k = 0; k < o->components().size(); ++k) {
        Component& c = *o->components()[k];
        if (PhysicsDispatch::Skips(c, hook)) continue;
        PhysicsDispatch::Collision(c, phase, col);
    }
}

int PhysicsWorld::ContactsOf(const Collider2D* collider, const PhysicsBody* body,
                             std::vector<Collider2D*>& out, bool includeTriggers) const {
    out.clear();
    for (const Pair& p : pairs_) {
        if (p.trigger && !includeTriggers) continue;
        if (!p.a->inWorld() || !p.b->inWorld()) continue;
        Collider2D* other = nullptr;
        if (collider) {
            if (p.a == collider)
                other = p.b;
            else if (p.b == collider)
                other = p.a;
        } else {
            if (p.a->body_ == body)
                other = p.b;
            else if (p.b->body_ == body)
                other = p.a;
        }
        if (other && std::find(out.begin(), out.end(), other) == out.end()) out.push_back(other);
    }
    return static_cast<int>(out.size());
}

bool PhysicsWorld::Touching(const Collider2D* collider, const PhysicsBody* body,
                            const Collider2D& other) const {
    for (const Pair& p : pairs_) {
        if (!p.a->inWorld() || !p.b->inWorld()) continue;
        const Collider2D* mine = p.a == &other ? p.b : (p.b == &other ? p.a : nullptr);
        if (!mine) continue;
        if (collider ? mine == collider : mine->body_ == body) return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Queries

namespace {

// Ray tests run against each collider's nominal box (Box2D's own ray test sees only the core
// polygon, a skin's width inside the collision surface).
class RayQuery {
  public:
    RayQuery(const PhysicsWorld& world, const b2BroadPhase& broadPhase, uint32_t mask)
        : world_(world), broadPhase_(broadPhase), mask_(mask) {}
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(broadPhase_.GetUserData(proxyId));
        Collider2D* c = PhysicsWorld::ColliderOf(proxy->fixture);
        if (!world_.Accepts(c, mask_)) return input.maxFraction;
        b2PolygonShape box;
        const Bounds2D local = PhysicsWorld::NominalBoxOf(*c);
        box.SetAsBox(local.extents.x, local.extents.y, {local.center.x, local.center.y}, 0.0f);
        b2RayCastOutput out;
        if (!box.RayCast(&out, input, proxy->fixture->GetBody()->GetTransform(), 0))
            return input.maxFraction;
        best = c;
        fraction = out.fraction;
        normal = {out.normal.x, out.normal.y};
        return out.fraction;
    }
    Collider2D* best = nullptr;
    float fraction = 1.0f;
    Vec2 normal;

  private:
    const PhysicsWorld& world_;
    const b2BroadPhase& broadPhase_;
    uint32_t mask_;
};

}  // namespace

Collider2D* PhysicsWorld::OverlapPoint(Vec2 point, uint32_t mask) {
    candidates_.clear();
    CollectQuery query(candidates_);
    b2AABB box;
    box.lowerBound = {point.x - kMinCore, point.y - kMinCore};
    box.upperBound = {point.x + kMinCore, point.y + kMinCore};
    world_->QueryAABB(&query, box);
    for (b2Fixture* f : candidates_) {
        Collider2D* c = ColliderOf(f);
        if (!Accepts(c, mask)) continue;
        const b2Vec2 local = b2MulT(f->GetBody()->GetTransform(), ToB2(point));
        const Vec2 d = FromB2(local) - c->shapeCenter_;
        if (std::fabs(d.x) <= c->shapeHalf_.x && std::fabs(d.y) <= c->shapeHalf_.y) return c;
    }
    return nullptr;
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t mask) {
    RaycastHit2D hit;
    const float len = direction.Magnitude();
    if (len <= 1e-9f) return hit;
    const Vec2 d = direction / len;
    const float dist = std::isfinite(distance) ? std::max(distance, 0.0f) : kMaxQueryDistance;
    if (startInColliders) {
        if (Collider2D* inside = OverlapPoint(origin, mask)) {
            hit.collider = inside;
            hit.point = hit.centroid = origin;
            hit.normal = -d;
            return hit;
        }
    }
    if (dist <= 0.0f) return hit;
    b2RayCastInput input;
    input.p1 = ToB2(origin);
    input.p2 = ToB2(origin + d * dist);
    input.maxFraction = 1.0f;
    const b2BroadPhase& bp = world_->GetContactManager().m_broadPhase;
    RayQuery query(*this, bp, mask);
    bp.RayCast(&query, input);
    if (!query.best) return hit;
    hit.collider = query.best;
    hit.fraction = query.fraction;
    hit.distance = query.fraction * dist;
    hit.point = hit.centroid = origin + d * hit.distance;
    hit.normal = query.normal;
    return hit;
}

namespace {
// Half the core of a query box of `size`.
Vec2 QueryCore(Vec2 size) {
    return {std::max(std::fabs(size.x) * 0.5f - kSkin, kMinCore),
            std::max(std::fabs(size.y) * 0.5f - kSkin, kMinCore)};
}
b2PolygonShape QueryBox(Vec2 size) {
    const Vec2 core = QueryCore(size);
    b2PolygonShape box;
    box.SetAsBox(core.x, core.y);
    return box;
}
// The query box's surface (its core and the skin) around its pose.
WorldBox QueryBoxAt(Vec2 size, const b2Transform& xf) {
    const Vec2 core = QueryCore(size);
    return BoxAround({0.0f, 0.0f}, {core.x + kSkin, core.y + kSkin}, xf);
}
}  // namespace

PhysicsWorld::QueryPose PhysicsWorld::PoseOfQuery(Vec2 center, Vec2 size, float angle) {
    QueryPose pose;
    pose.xf.p = ToB2(center);
    const float radians = angle * kDeg2Rad;
    const Vec2 core = QueryCore(size);
    if (radians == 0.0f) {
        // sinf keeps the zero's sign, cosf gives 1. The corners are then center -/+ core (the
        // products by 1 and by a zero leave the half sizes as they are), the lowest and highest
        // of them the first and third, and the skin goes round them.
        pose.xf.q.s = radians;
        pose.xf.q.c = 1.0f;
        pose.area.lowerBound = {(-core.x + center.x) - kSkin, (-core.y + center.y) - kSkin};
        pose.area.upperBound = {(core.x + center.x) + kSkin, (core.y + center.y) + kSkin};
        return pose;
    }
    pose.xf.q.Set(radians);
    b2PolygonShape box;
    box.SetAsBox(core.x, core.y);
    box.ComputeAABB(&pose.area, pose.xf, 0);
    return pose;
}

RaycastHit2D PhysicsWorld::BoxCast(Vec2 center, Vec2 size, float angle, Vec2 direction,
                                   float distance, uint32_t mask) {
    RaycastHit2D hit;
    const float len = direction.Magnitude();
    const Vec2 d = len > 1e-9f ? direction / len : Vec2{};
    float dist = std::isfinite(distance) ? std::max(distance, 0.0f) : kMaxQueryDistance;
    if (len <= 1e-9f) dist = 0.0f;
    const b2PolygonShape box = QueryBox(size);
    const QueryPose from = PoseOfQuery(center, size, angle);
    const b2Transform& start = from.xf;
    const b2Transform end(ToB2(center + d * dist), start.q);
    b2AABB a1, area;
    box.ComputeAABB(&a1, end, 0);
    area.Combine(from.area, a1);
    candidates_.clear();
    CollectQuery query(candidates_);
    world_->QueryAABB(&query, area);

    const WorldBox startBox = QueryBoxAt(size, start);
    float best = kMaxQueryDistance * 2.0f;
    for (b2Fixture* f : candidates_) {
        Collider2D* c = ColliderOf(f);
        if (!Accepts(c, mask)) continue;
        const b2Transform& xf = f->GetBody()->GetTransform();
        if (TestOverlap(startBox, box, start, BoxOf(*c, xf), *f->GetShape(), xf)) {
            // Box2D's cast reports nothing for a box that starts inside a shape: that is a hit
            // at distance 0, nearer than anything else.
            if (startInColliders && best > 0.0f) {
                best = 0.0f;
                hit.collider = c;
                hit.point = hit.centroid = center;
                hit.normal = -d;
                hit.distance = hit.fraction = 0.0f;
            }
            continue;
        }
        if (dist <= 0.0f) continue;
        b2ShapeCastInput in;
        in.proxyA.Set(f->GetShape(), 0);
        in.proxyB.Set(&box, 0);
        in.transformA = xf;
        in.transformB = start;
        in.translationB = ToB2(d * dist);
        b2ShapeCastOutput out;
        if (!b2ShapeCast(&out, &in)) continue;
        float t = out.lambda * dist;
        // The cast stops with the rounded shapes pressed a little into each other. Measure the
        // cores there and step back along the direction to where the surfaces just meet.
        b2DistanceInput di;
        di.proxyA = in.proxyA;
        di.proxyB = in.proxyB;
        di.transformA = xf;
        di.transformB = b2Transform(start.p + t * ToB2(d), start.q);
        di.useRadii = false;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput dout;
        b2Distance(&dout, &cache, &di);
        const float overlap = in.proxyA.m_radius + in.proxyB.m_radius - dout.distance;
        if (overlap < -2.0f * b2_linearSlop) continue;  // not actually touching there
        const float approach = -(d.x * out.normal.x + d.y * out.normal.y);
        if (approach > 0.05f) t = std::clamp(t - overlap / approach, 0.0f, dist);
        if (t >= best) continue;
        best = t;
        hit.collider = c;
        hit.point = FromB2(out.point);
        hit.normal = FromB2(out.normal);
        hit.distance = t;
        hit.fraction = t / dist;
        hit.centroid = center + d * t;
    }
    return hit;
}

int PhysicsWorld::OverlapBox(Vec2 center, Vec2 size, float angle, uint32_t mask,
                             std::vector<Collider2D*>* all, Collider2D** first) {
    if (all) all->clear();
    if (first) *first = nullptr;
    const b2PolygonShape box = QueryBox(size);
    const QueryPose pose = PoseOfQuery(center, size, angle);
    const b2Transform& xf = pose.xf;
    candidates_.clear();
    CollectQuery query(candidates_);
    world_->QueryAABB(&query, pose.area);
    const WorldBox queryBox = QueryBoxAt(size, xf);
    int count = 0;
    for (b2Fixture* f : candidates_) {
        Collider2D* c = ColliderOf(f);
        if (!Accepts(c, mask)) continue;
        const b2Transform& other = f->GetBody()->GetTransform();
        if (!TestOverlap(queryBox, box, xf, BoxOf(*c, other), *f->GetShape(), other)) continue;
        ++count;
        if (first && !*first) *first = c;
        if (all) all->push_back(c);
        if (!all) break;
    }
    return count;
}

}  // namespace bw
