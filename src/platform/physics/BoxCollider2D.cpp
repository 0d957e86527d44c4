/*
 * Stores the box's size and passes each change on through ShapeChanged.
 */
#include "platform/physics/BoxCollider2D.h"

namespace bw {

BoxCollider2D::BoxCollider2D(Vec2 size, Vec2 offset) : size_(size) {
    SetOffset(offset);
}

void BoxCollider2D::SetSize(Vec2 size) {
    size_ = size;
    ShapeChanged();
}

}  // namespace bw
