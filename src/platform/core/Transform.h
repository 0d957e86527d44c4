// Position, rotation and scale of a scene object, local to its parent. The view is
// orthographic along z, so a rotation about y (or x) shows as a mirror or squeeze of the
// x (or y) axis; rotation about z turns in the picture plane.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/core/Math.h"

namespace bw {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    virtual ~Transform() { ++writeVersion_; }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { Write(localPosition_, p); }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 degrees) { Write(localEuler_, degrees); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { Write(localScale_, s); }

    // World space.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 eulerAngles() const;  // sum of the chain's angles; exact for the mirrors we use
    void SetEulerAngles(Vec3 degrees);
    Vec3 lossyScale() const;
    void Translate(Vec3 delta);  // in world space

    // Unit vector of the local y axis in world space.
    Vec2 up() const;

    Affine2 LocalMatrix() const;
    Affine2 LocalToWorld() const;
    Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return LocalToWorld().Inverse().Apply(world); }

    Transform* parent() const { return parent_; }
    // Keeps the world position when worldPositionStays, otherwise the local values.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // Moves this object to the end (drawn last, laid out last) or the front of its siblings.
    void SetAsLastSibling();
    void SetAsFirstSibling();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const { return children_[static_cast<size_t>(index)]; }
    const std::vector<Transform*>& children() const { return children_; }
    Transform* root();
    bool IsChildOf(const Transform* ancestor) const;

    // Bumped by every change of any parent: caches of facts about ancestors (a canvas's
    // parent canvas) compare it instead of climbing the hierarchy every frame.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }
    // Bumped by every change of any transform's values or parent (and by a transform going
    // away): a world matrix read twice with no change between is read from its cache.
    static uint64_t writeVersion() { return writeVersion_; }

  private:
    static Affine2 ComputeLocalMatrix(Vec3 position, Vec3 euler, Vec3 scale);
    // Writing the value a field already holds (bit for bit) changes nothing and keeps the caches.
    void Write(Vec3& field, Vec3 value) {
        if (std::memcmp(&field, &value, sizeof(Vec3)) == 0) return;
        field = value;
        localValid_ = false;
        ++writeVersion_;
    }

    static inline uint64_t hierarchyVersion_ = 0;
    static inline uint64_t writeVersion_ = 1;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    // Brings the world matrix, angles and scale up to date (see below).
    void RefreshWorld() const;

    // The local matrix until this transform's values change; the world matrix, angles and
    // scale, made in the same order as without a cache (so bit for bit the same), while
    // writeVersion_ stays what it was when they were made.
    mutable Affine2 local_;
    mutable Affine2 world_;
    mutable Vec3 worldEuler_;
    mutable Vec3 worldScale_;
    mutable uint64_t worldStamp_ = 0;
    mutable bool localValid_ = false;
};

}  // namespace bw
