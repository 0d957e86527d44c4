// A simulated 2D body for its object. Dynamic bodies move under gravity, forces and contacts and
// write their pose back to the transform after every step; kinematic ones move only by their
// velocity or MovePosition; static ones stay where the transform puts them. Colliders on the
// same object ride on it. Moving the transform (or a parent) between steps carries the body
// along for the next step; a jump longer than Physics2D::teleportDistance() teleports it.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/PhysicsBody.h"

namespace bw {

class Collider2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

// Force: applied over the next step (newtons). Impulse: changes the velocity at once (N·s).
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
  public:
    explicit Rigidbody2D(RigidbodyType2D type = RigidbodyType2D::Dynamic);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);

    // World units per second; excludes the carry of a moving parent.
    Vec2 velocity() const;
    void SetVelocity(Vec2 velocity);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // Total mass, whatever the colliders' areas (default 1).
    float mass() const { return mass_; }
    void SetMass(float mass);
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    // Pose of the body as last stepped (the transform's pose before the first step).
    Vec2 position() const;
    float rotation() const;  // degrees

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to `position` during the next step, by velocity, so it pushes what is in
    // the way (kinematic bodies, mainly).
    void MovePosition(Vec2 position);
    void MoveRotation(float degrees);

    bool IsAwake() const;
    void WakeUp();
    void Sleep();

    // From the last physics step, over every collider on the body.
    bool IsTouching(const Collider2D& other) const;
    // Replaces `out` with the colliders touching this body; returns the count.
    int GetContacts(std::vector<Collider2D*>& out, bool includeTriggers = false) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    void ApplyMass();

    PhysicsBody body_;
    RigidbodyType2D type_;
    float gravityScale_ = 1.0f;
    Vec2 velocity_;                 // kept while there is no body
    float angularVelocity_ = 0.0f;  // degrees per second, while there is no body
    bool freezeRotation_ = false;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
};

}  // namespace bw
