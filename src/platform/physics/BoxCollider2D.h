// A box collider. Its size and offset are in the object's local units and follow the object's
// world scale (sign ignored), so a squashed object has a squashed collider. The size is the
// collision surface: the engine leaves room for Box2D's polygon skin inside it.
#pragma once

#include "platform/physics/Collider2D.h"

namespace bw {

class BoxCollider2D : public Collider2D {
  public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size, Vec2 offset = {});

    Vec2 size() const { return size_; }
    void SetSize(Vec2 size);

  protected:
    Vec2 ShapeSize() const override { return size_; }

  private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace bw
