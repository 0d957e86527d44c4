/*
 * Keeps a body's settings in component fields and mirrors them into a Box2D body that exists only
 * between the world's CreateBody and DestroyBody calls. Setters store the value first and then
 * push it to the live body if there is one, so they also work while the component is disabled.
 * Pose and velocity getters prefer the live body and otherwise fall back to the transform or the
 * stored value. Angles are degrees outside and radians in Box2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace bw {

namespace {
b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
}  // namespace

Rigidbody2D::Rigidbody2D(RigidbodyType2D type) : type_(type) {}

Rigidbody2D::~Rigidbody2D() {
    // The body record is a member of this component, so the world has to let go of it before the
    // member is gone.
    if (body_.body) PhysicsWorld::Get().DestroyBody(*this);
}

void Rigidbody2D::OnEnable() {
    PhysicsWorld::Get().CreateBody(*this);
}
void Rigidbody2D::OnDisable() {
    PhysicsWorld::Get().DestroyBody(*this);
}
void Rigidbody2D::OnDestroy() {
    PhysicsWorld::Get().DestroyBody(*this);
}

void Rigidbody2D::ApplyMass() {
    b2Body* b = body_.body;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // Box2D derives mass from area; the body's mass is set directly, keeping the shape's
    // centre and the shape of its inertia.
    b->ResetMassData();
    b2MassData data;
    b->GetMassData(&data);
    const float lever = b2Dot(data.center, data.center);
    if (data.mass > 0.0f && b->GetFixtureList()) {
        // Box2D gives inertia about the body origin, so the mass-times-lever part is taken off,
        // the rest scaled by the mass ratio, and the part added back for the new mass. With mass
        // 4, I 6, centre (1, 0) and mass_ 2: 6 - 4 = 2, then 2 * 0.5 + 2 * 1 = 3.
        const float aboutCenter = data.I - data.mass * lever;
        data.I = aboutCenter * (mass_ / data.mass) + mass_ * lever;
    } else {
        data.center.SetZero();
        data.I = 0.0f;
    }
    data.mass = mass_;
    b->SetMassData(&data);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    // Stored before the call because the world is handed only this component.
    type_ = type;
    PhysicsWorld::Get().BodyTypeChanged(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_.body) body_.body->SetGravityScale(scale);
}

Vec2 Rigidbody2D::velocity() const {
    if (!body_.body) return velocity_;
    const b2Vec2 v = body_.body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    velocity_ = velocity;
    if (body_.body) body_.body->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::angularVelocity() const {
    return body_.body ? body_.body->GetAngularVelocity() / kDeg2Rad : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_.body) body_.body->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (!body_.body) return;
    body_.body->SetFixedRotation(freeze);  // resets the mass data
    ApplyMass();
}

void Rigidbody2D::SetMass(float mass) {
    // The floor keeps zero and negative masses out of Box2D; NaN fails the comparison and lands on
    // it too.
    mass_ = mass > 1e-4f ? mass : 1e-4f;
    ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
    drag_ = drag;
    if (body_.body) body_.body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_.body) body_.body->SetAngularDamping(drag);
}

Vec2 Rigidbody2D::position() const {
    if (!body_.body) return transform()->position().xy();
    const b2Vec2 p = body_.body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (!body_.body) return transform()->eulerAngles().z;
    return body_.body->GetAngle() / kDeg2Rad;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    b2Body* b = body_.body;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // The true arguments wake a sleeping body, which would otherwise ignore the push.
    if (mode == ForceMode2D::Force)
        b->ApplyForceToCenter(ToB2(force), true);
    else
        b->ApplyLinearImpulseToCenter(ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* b = body_.body;
    if (!b || b->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Force)
        b->ApplyTorque(torque, true);
    else
        b->ApplyAngularImpulse(torque, true);
}

void Rigidbody2D::MovePosition(Vec2 position) {
    // Only records the target, so a second call before the step replaces the first.
    body_.hasMoveTarget = true;
    body_.moveTarget = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    body_.hasRotationTarget = true;
    body_.rotationTarget = degrees * kDeg2Rad;
}

bool Rigidbody2D::IsAwake() const {
    return body_.body && body_.body->IsAwake();
}
void Rigidbody2D::WakeUp() {
    if (body_.body) body_.body->SetAwake(true);
}
void Rigidbody2D::Sleep() {
    if (body_.body) body_.body->SetAwake(false);
}

bool Rigidbody2D::IsTouching(const Collider2D& other) const {
    // The null collider makes the query cover the whole body.
    return body_.body && PhysicsWorld::Get().Touching(nullptr, &body_, other);
}

int Rigidbody2D::GetContacts(std::vector<Collider2D*>& out, bool includeTriggers) const {
    if (!body_.body) {
        // Emptied here as well, so a reused vector never keeps old contacts.
        out.clear();
        return 0;
    }
    return PhysicsWorld::Get().ContactsOf(nullptr, &body_, out, includeTriggers);
}

}  // namespace bw
