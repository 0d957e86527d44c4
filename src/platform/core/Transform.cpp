#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace bw {

Affine2 Transform::LocalMatrix() const {
    if (localValid_) return local_;
    local_ = ComputeLocalMatrix(localPosition_, localEuler_, localScale_);
    localValid_ = true;
    return local_;
}

void Transform::RefreshWorld() const {
    bool formStands = formStamp_ != 0;
    for (const Transform* t = this; t && formStands; t = t->parent_)
        formStands = t->formChanged_ <= formStamp_;
    if (formStands) {
        // Only positions of the chain moved: the linear part, angles and scale come out as they
        // did, and the translation goes through the chain as the full product takes it.
        const Affine2 local = LocalMatrix();
        Vec2 t{local.tx, local.ty};
        for (const Transform* p = parent_; p; p = p->parent_)
            t = p->LocalMatrix().Apply(t);
        world_.matrix.tx = t.x;
        world_.matrix.ty = t.y;
        world_.made = writeVersion_;
        worldStamp_ = writeVersion_;
        return;
    }
    Affine2 m = LocalMatrix();
    Vec3 e = localEuler_;
    Vec3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) {
        m = p->LocalMatrix() * m;
        e += p->localEuler_;
        s = {s.x * p->localScale_.x, s.y * p->localScale_.y, s.z * p->localScale_.z};
    }
    world_ = {m, e, s, writeVersion_};
    worldStamp_ = writeVersion_;
    formStamp_ = writeVersion_;
}

Affine2 Transform::ComputeLocalMatrix(Vec3 position, Vec3 euler, Vec3 scale) {
    if (euler.x == 0.0f && euler.y == 0.0f && euler.z == 0.0f) {
        // Most objects never turn: the same product without the trigonometry, since the
        // cosine of ±0 is exactly 1 and its sine exactly ±0 (the same matrix, bit for bit).
        const float r = euler.z * kDeg2Rad;
        const Affine2 turn{1.0f, r, -r, 1.0f, 0.0f, 0.0f};
        return Affine2::Translate(position.xy()) * turn * Affine2::Scale({scale.x, scale.y});
    }
    // z rotation turns in the picture; y and x rotations project to axis squeezes (a 180°
    // turn about y mirrors).
    Vec2 squeezed{scale.x * std::cos(euler.y * kDeg2Rad), scale.y * std::cos(euler.x * kDeg2Rad)};
    return Affine2::Translate(position.xy()) * Affine2::Rotate(euler.z * kDeg2Rad) *
           Affine2::Scale(squeezed);
}

Vec3 Transform::position() const {
    Vec2 xy = parent_ ? parent_->LocalToWorld().Apply(localPosition_.xy()) : localPosition_.xy();
    float z = localPosition_.z;
    for (const Transform* p = parent_; p; p = p->parent_)
        z += p->localPosition_.z;
    return {xy.x, xy.y, z};
}

void Transform::SetPosition(Vec3 world) {
    if (!parent_) {
        WritePosition(world);
        return;
    }
    Vec2 xy = parent_->LocalToWorld().Inverse().Apply(world.xy());
    WritePosition({xy.x, xy.y, world.z - parent_->position().z});
}

void Transform::SetEulerAngles(Vec3 degrees) {
    Vec3 parentAngles = parent_ ? parent_->eulerAngles() : Vec3{};
    Write(localEuler_, degrees - parentAngles);
}

void Transform::Translate(Vec3 delta) {
    SetPosition(position() + delta);
}

Vec2 Transform::up() const {
    Vec2 v = LocalToWorld().ApplyVector({0.0f, 1.0f});
    float len = v.Magnitude();
    return len > 0.0f ? v / len : Vec2{0.0f, 1.0f};
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    Vec3 world = position();
    Vec3 worldAngles = eulerAngles();
    UiHierarchyChanged(this);  // the canvases it leaves
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    ++hierarchyVersion_;
    UiHierarchyChanged(this);  // and those it joins
    changed_ = formChanged_ = ++writeVersion_;
    if (owner_) owner_->RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(world);
        SetEulerAngles(worldAngles);
    }
}

void Transform::SetAsLastSibling() {
    if (!parent_ || parent_->children_.back() == this) return;
    std::erase(parent_->children_, this);
    parent_->children_.push_back(this);
    ++hierarchyVersion_;
    UiChangedAt(parent_);  // a layout group places its children in order
}

void Transform::SetAsFirstSibling() {
    if (!parent_ || parent_->children_.front() == this) return;
    std::erase(parent_->children_, this);
    parent_->children_.insert(parent_->children_.begin(), this);
    ++hierarchyVersion_;
    UiChangedAt(parent_);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_)
        t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

}  // namespace bw
