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
    explicit Transform(GameObject* owner)
        : owner_(owner), changed_(++writeVersion_), formChanged_(changed_) {}
    virtual ~Transform() { ++writeVersion_; }
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { WritePosition(p); }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 degrees) { Write(localEuler_, degrees); }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { Write(localScale_, s); }

    // World space.
    Vec3 position() const;
    void SetPosition(Vec3 world);
    // Sum of the chain's angles; exact for the mirrors we use.
    Vec3 eulerAngles() const { return world().euler; }
    void SetEulerAngles(Vec3 degrees);
    Vec3 lossyScale() const { return world().scale; }
    void Translate(Vec3 delta);  // in world space

    // Unit vector of the local y axis in world space.
    Vec2 up() const;

    Affine2 LocalMatrix() const;
    Affine2 LocalToWorld() const { return world().matrix; }
    // The world matrix, angles and scale at once (one check for a reader of several), with
    // writeVersion() when they were last worked out afresh: what a reader made of them at
    // version V still stands while `made` is V or less.
    struct World {
        Affine2 matrix;
        Vec3 euler;
        Vec3 scale;
        uint64_t made = 0;
    };
    const World& world() const {
        if (!WorldCurrent()) RefreshWorld();
        return world_;
    }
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
    // away). Each transform keeps the version of its own last change, so a world matrix stays
    // cached until this transform or one of its ancestors changes.
    static uint64_t writeVersion() { return writeVersion_; }
    // True while nothing of this transform's chain (its values, its ancestors' values, the
    // parents themselves) has changed since `version` was read from writeVersion().
    bool UnchangedSince(uint64_t version) const {
        for (const Transform* t = this; t; t = t->parent_)
            if (t->changed_ > version) return false;
        return true;
    }

  private:
    static Affine2 ComputeLocalMatrix(Vec3 position, Vec3 euler, Vec3 scale);
    // Writing the value a field already holds (bit for bit) changes nothing and keeps the caches.
    // Angles and scale shape the world matrix; a position only moves it.
    void Write(Vec3& field, Vec3 value) {
        if (std::memcmp(&field, &value, sizeof(Vec3)) == 0) return;
        field = value;
        localValid_ = false;
        changed_ = formChanged_ = ++writeVersion_;
    }
    void WritePosition(Vec3 value) {
        if (std::memcmp(&localPosition_, &value, sizeof(Vec3)) == 0) return;
        localPosition_ = value;
        localValid_ = false;
        changed_ = ++writeVersion_;
    }

    static inline uint64_t hierarchyVersion_ = 0;
    static inline uint64_t writeVersion_ = 1;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_;
    Vec3 localEuler_;
    Vec3 localScale_{1.0f, 1.0f, 1.0f};
    // writeVersion_ at the last change of this transform's values or parent, and at the last
    // change of its angles, scale or parent (what the linear part of a world matrix comes from).
    uint64_t changed_;
    uint64_t formChanged_;
    // Brings the world matrix, angles and scale up to date (see below).
    void RefreshWorld() const;
    // Whether the cached world values still stand; stamps them with the current version when
    // the chain turns out unchanged, so the next read compares one number.
    bool WorldCurrent() const {
        if (worldStamp_ == writeVersion_) return true;
        if (!UnchangedSince(worldStamp_)) return false;
        worldStamp_ = writeVersion_;
        return true;
    }

    // The local matrix until this transform's values change; the world matrix, angles and
    // scale, made in the same order as without a cache (so bit for bit the same), while no
    // transform of the chain has changed since worldStamp_.
    mutable Affine2 local_;
    mutable World world_;
    mutable uint64_t worldStamp_ = 0;
    // writeVersion_ when the world matrix's linear part, angles and scale were last worked out:
    // while no angle, scale or parent of the chain changed since, only the translation moves.
    mutable uint64_t formStamp_ = 0;
    mutable bool localValid_ = false;
};

}  // namespace bw
